#include "standin/core/memory.h"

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
        for (void* block : blocks) std::free(block);
    }
};

struct Checkpoint {
    std::thread::id thread;
    CkptBuffer* buffer;
    std::vector<std::pair<void (*)(void*), void*>> armed;
};

struct Checkpoints {
    std::mutex mutex;
    std::vector<Checkpoint> open;

    /// The calling thread's, or null. Needs the lock.
    Checkpoint* Innermost() {
        for (auto checkpoint = open.rbegin(); checkpoint != open.rend(); ++checkpoint) {
            if (checkpoint->thread == std::this_thread::get_id()) return &*checkpoint;
        }
        return nullptr;
    }

    /// Has no buffer when none was open.
    Checkpoint Close() {
        const std::lock_guard lock{mutex};
        Checkpoint* const innermost = Innermost();
        if (!innermost) return {};
        Checkpoint closed = std::move(*innermost);
        open.erase(open.begin() + (innermost - open.data()));
        return closed;
    }

    void Audit() const {
        if (!open.empty()) Violation("a checkpoint was not ended");
    }
};

PerHost<Heap> heap;
PerHost<Checkpoints> checkpoints;

void* Allocate(std::size_t size) {
    void* const block = AllocationFault().Strikes() ? nullptr : std::malloc(std::max<std::size_t>(size, 1));
    const std::lock_guard lock{heap->mutex};
    if (block) heap->blocks.insert(block);
    return block;
}

CkptBuffer* ReleaseInnermost() {
    const Checkpoint failed = checkpoints->Close();
    for (auto armed = failed.armed.rbegin(); armed != failed.armed.rend(); ++armed) armed->first(armed->second);
    return failed.buffer;
}

}  // namespace

void FailToCheckpoint() {
    if (CkptBuffer* buffer = ReleaseInnermost()) std::longjmp(buffer->jump, 1);
}

}  // namespace standin

using namespace standin;

void* StdAlloc(std::size_t size) { return OrFail(Allocate(size)); }

void FreeHeap(void* block) {
    const std::lock_guard lock{heap->mutex};
    if (heap->blocks.erase(block) == 0) return Violation("double release of a memory block");
    std::free(block);
}

CkptBuffer* CkptOpen(CkptBuffer* buffer) {
    const std::lock_guard lock{checkpoints->mutex};
    checkpoints->open.push_back({std::this_thread::get_id(), buffer, {}});
    return buffer;
}

void CkptArm(void (*release)(void*), void* block) {
    const std::lock_guard lock{checkpoints->mutex};
    Checkpoint* const checkpoint = checkpoints->Innermost();
    if (!checkpoint) return Violation("a release was armed outside a checkpoint");
    checkpoint->armed.emplace_back(release, block);
}

void StdFreeArm(void* block) { FreeHeap(block); }

void CkptEnd() {
    if (!checkpoints->Close().buffer) Violation("a checkpoint was ended that was not begun");
}

void CkptPropogate() { FailToCheckpoint(); }
