#pragma once

#include "host/memory.h"

namespace satchel {
namespace detail {
bool RunInCheckpoint(void (*body)(const void*), const void* closure);
}

/// Runs `body` inside a host checkpoint and answers whether it reached its end.
///
/// A toolkit function that fails jumps out of `body`, and on out of any enclosing checkpoint, without unwinding. So no
/// object with a destructor may be alive in `body` or beneath it while it calls the toolkit: prepare texts beforehand,
/// and store each new handle at once in an owner that lives outside.
template <class Body>
bool InCheckpoint(const Body& body) {
    return detail::RunInCheckpoint([](const void* closure) { (*static_cast<const Body*>(closure))(); }, &body);
}

}  // namespace satchel
