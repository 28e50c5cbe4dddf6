/*
 * Turns the jump of a failing toolkit call into a false answer.
 */
#include "support/checkpoint.h"

namespace satchel::detail {

bool RunInCheckpoint(void (*body)(const void*), const void* closure) {
    CkptBuffer buffer;
    if (CkptBeginBuf(&buffer) != 0) {
        CkptPropogate();
        return false;
    }
    try {
        body(closure);
    } catch (...) {
        // The buffer dies with this frame, so the checkpoint must end first.
        CkptEnd();
        throw;
    }
    CkptEnd();
    return true;
}

}  // namespace satchel::detail
