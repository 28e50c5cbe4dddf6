#pragma once

#include "support/form.h"

namespace satchel::instancer {

/// Adds the groups, stacks, tabs and enable rules of the options form.
void AddLayout(Hints& hints);

/// Whether a change of `id` only turns the form to another page.
bool IsPageTurn(FormID id);

}  // namespace satchel::instancer
