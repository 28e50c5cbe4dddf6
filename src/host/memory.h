#pragma once

#include <csetjmp>

#include "host/types.h"

/// Room for one open checkpoint, in the frame that opens it.
struct CkptBuffer {
    std::jmp_buf jump;
};

extern "C" {

/// Memory that crosses between plug-ins. A failure answers null or, inside a checkpoint, jumps to it. [any thread]
void* StdAlloc(std::size_t size);
void FreeHeap(void* block);

CkptBuffer* CkptOpen(CkptBuffer*);
/// Closes the innermost checkpoint after success.
void CkptEnd();
/// Hands a failure on to the enclosing checkpoint. Returns when there is none.
void CkptPropogate();
}

/// Opens a checkpoint of this thread and yields 0. When a toolkit function fails inside it, the checkpoint closes, and
/// this yields a second time, not 0. The functions of service tables never jump.
#define CkptBeginBuf(buffer) setjmp(CkptOpen(buffer)->jump)
