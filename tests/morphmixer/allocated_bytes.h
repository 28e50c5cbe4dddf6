#pragma once

#include <cstddef>

namespace standin {

/// What the heap has handed out in this program so far, freed blocks included. [any thread]
std::size_t AllocatedBytes();

}  // namespace standin
