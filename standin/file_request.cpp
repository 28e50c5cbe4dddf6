/*
 * Answers file requests from a queue of prepared paths and keeps a history of their titles.
 * `fopen_utf8` opens the files themselves and can act out a full disk.
 */
#include "standin/file_request.h"

#include <deque>

#include "standin/display.h"
#include "standin/host.h"
#include "standin/platform.h"
#include "standin/services.h"

namespace standin {
namespace {

struct Requests {
    std::deque<std::string> choices;
    std::vector<std::string> history;
    Fault fullDisk;

    void Audit() const {
        if (!choices.empty()) Violation("no file request came for " + choices.front());
    }
};

PerHost<Requests> requests;

ActivateResult Request(std::int32_t version, FileRequestRecord* record) {
    if (version != FileRequester::kVersion) return ActivateResult::WrongVersion;
    // Recorded before the queue is looked at, so requests that find no path are in the history
    // too.
    requests->history.push_back((record->type == FileRequestType::Save ? "Save: " : "Load: ") + Shown(record->title));
    record->result = 0;
    // With no path queued, the request still answers `Ready`, but `result` stays 0.
    if (requests->choices.empty()) return ActivateResult::Ready;

    const std::string path = std::move(requests->choices.front());
    requests->choices.pop_front();
    std::snprintf(record->fullName, record->bufferLength, "%s", path.c_str());
    std::snprintf(record->baseName, record->bufferLength, "%s", PathToHost(PathFromHost(path).filename()).c_str());
    record->result = FileRequestRecord::kChosen;
    return ActivateResult::Ready;
}

std::FILE* Open(const char* path, std::string_view mode) {
#ifdef _WIN32
    return _wfopen(PathFromHost(path).c_str(), std::wstring{mode.begin(), mode.end()}.c_str());
#else
    // `data` must end in a null character, which holds because both callers pass C strings.
    return std::fopen(path, mode.data());
#endif
}

const Offer fileRequester = Offer::Function<FileRequester>(Request, Needs::Interface);

}  // namespace

void OnNextFileRequest(std::string path) { requests->choices.push_back(std::move(path)); }

std::vector<std::string> TakeFileRequests() { return std::exchange(requests->history, {}); }

Fault& FullDiskFault() { return requests->fullDisk; }

}  // namespace standin

std::FILE* fopen_utf8(const char* path, const char* mode) {
    std::FILE* const file = standin::Open(path, mode);
    // The fault is consulted only after a successful open in a mode that starts with `w`, so
    // opening for reading never asks it.
    if (!file || *mode != 'w' || !standin::FullDiskFault().Strikes()) return file;
    std::fclose(file);
    // The first open has already created or emptied the file; the handle returned here is
    // read-only, so writes to it fail.
    return standin::Open(path, "r");
}
