/*
 * Hands out heap blocks and keeps a record of them, so that an audit can report what was not
 * freed. It also keeps the open checkpoints of all threads in one list. A failed allocation goes
 * through OrFail to FailToCheckpoint, which closes the calling thread's innermost checkpoint and
 * jumps to it.
 */
#include "standin/core/memory.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "standin/core/host.h"
#include "standin/core/ledger.h"

namespace standin {
namespace {

struct Heap {
    std::mutex mutex;
    std::set<void*> blocks;

    void Audit() {
        if (!blocks.empty()) Violation("leaked memory block: " + std::to_string(blocks.size()));
        // The leak is reported once with its count, then the blocks are freed so that they do not
        // outlive the audit.
        for (void* block : blocks) std::free(block);
    }
};

struct Checkpoint {
    std::thread::id thread;
    CkptBuffer* buffer;
};

struct Checkpoints {
    std::mutex mutex;
    std::vector<Checkpoint> open;

    /// Closes the calling thread's innermost, and answers its buffer. Null when none was open.
    CkptBuffer* Close() {
        const std::lock_guard lock{mutex};
        // Threads share the list, so the search runs from the back for the latest entry of this
        // thread.
        const auto innermost =
            std::ranges::find(open.rbegin(), open.rend(), std::this_thread::get_id(), &Checkpoint::thread);
        if (innermost == open.rend()) return nullptr;
        CkptBuffer* const buffer = innermost->buffer;
        // The base of a reverse iterator lies one past its element, hence the step first: for the
        // entry at 1, base() gives 2 and next gives 1.
        open.erase(std::next(innermost).base());
        return buffer;
    }

    void Audit() const {
        if (!open.empty()) Violation("a checkpoint was not ended");
    }
};

PerHost<Heap> heap;
PerHost<Checkpoints> checkpoints;

void* Allocate(std::size_t size) {
    // malloc(0) may answer null, which would look like a failure, so at least one byte is asked
    // for.
    void* const block = AllocationFault().Strikes() ? nullptr : std::malloc(std::max<std::size_t>(size, 1));
    const std::lock_guard lock{heap->mutex};
    if (block) heap->blocks.insert(block);
    return block;
}

}  // namespace

void FailToCheckpoint() {
    // Close has released its lock and removed the checkpoint before the jump, so a second failure
    // goes to the next outer one.
    if (CkptBuffer* buffer = checkpoints->Close()) std::longjmp(buffer->jump, 1);
}

}  // namespace standin

using namespace standin;

void* StdAlloc(std::size_t size) { return OrFail(Allocate(size)); }

void FreeHeap(void* block) {
    const std::lock_guard lock{heap->mutex};
    // A block that is not on record, null included, is reported and not freed.
    if (heap->blocks.erase(block) == 0) return Violation("double release of a memory block");
    std::free(block);
}

CkptBuffer* CkptOpen(CkptBuffer* buffer) {
    const std::lock_guard lock{checkpoints->mutex};
    checkpoints->open.push_back({std::this_thread::get_id(), buffer});
    return buffer;
}

void CkptEnd() {
    if (!checkpoints->Close()) Violation("a checkpoint was ended that was not begun");
}

void CkptPropogate() { FailToCheckpoint(); }
