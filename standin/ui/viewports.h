#pragma once

#include <vector>

#include "host/viewports.h"

namespace standin {

/// The flags of each viewport. There are none at first.
void SetViewports(std::vector<std::uint32_t> flags);

}  // namespace standin
