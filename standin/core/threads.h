#pragma once

#include <functional>

#include "standin/core/ledger.h"

namespace standin {

/// Strikes at a job given to a worker pool, at a thread added to a group, and at the start of a group.
Fault& ThreadStartFault();

/// Strikes at a thread that asks whether it should stop, which it then should.
Fault& ThreadAbortFault();

/// Takes the clock out of polling. From now on a group's threads get past their checks for an abort only during
/// `MSSleep`, that many times in all, and the sleep lasts exactly until they have done so or ended.
void PaceThreads(int checksPerSleep);

/// Runs `body(i)` for every i below `count` on the host's render threads, and waits for them.
void ParallelFor(int count, const std::function<void(int)>& body);

}  // namespace standin
