#pragma once

#include <string>
#include <vector>

#include "host/file_request.h"
#include "standin/core/ledger.h"

namespace standin {

/// Queues the file that the user chooses in the next request.
void OnNextFileRequest(std::string path);

/// The requests so far, each as "Save: title" or "Load: title". They are then forgotten.
std::vector<std::string> TakeFileRequests();

/// Strikes at a file that `fopen_utf8` opens with mode "w": it is made empty as usual, but takes no data. A block
/// file that it strikes fails to close.
Fault& FullDiskFault();
/// Strikes at a file that `fopen_utf8` would make with mode "w": it is not made, as in a folder that the user may not
/// write to. Files that are there are opened as usual.
Fault& LockedFolderFault();

/// What another user of the machine has read, file by file: someone who opens each file that `fopen_utf8` hands out
/// for writing whenever its mode lets others read it, and reads it again at this call. Modes say nothing of that on
/// Windows, so there this user reads nothing.
std::vector<std::string> Overheard();

}  // namespace standin
