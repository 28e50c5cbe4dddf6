#pragma once

#include "host/memory.h"

namespace standin {

/// How a toolkit function fails: it jumps to this thread's innermost checkpoint, and returns only when there is none.
/// The caller must hold no object with a destructor.
void FailToCheckpoint();

/// For a toolkit function to answer a new handle: `return OrFail(HandOut<T>());`
template <class T>
T* OrFail(T* handle) {
    if (!handle) FailToCheckpoint();
    return handle;
}

}  // namespace standin
