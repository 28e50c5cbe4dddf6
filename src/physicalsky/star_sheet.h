#pragma once

#include "support/form.h"

namespace satchel::physicalsky {

/// Adds the list of stars, which the form must then bind to its sky.
void AddStarSheet(Hints& hints, FormID id);

}  // namespace satchel::physicalsky
