#pragma once

#include "host/sky_model.h"

namespace standin {

/// How many states of the sky model were made since the last call.
int TakeSkyStateCount();

}  // namespace standin
