#include "standin/ui/file_request.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "standin/core/files.h"
#include "standin/core/host.h"
#include "standin/core/log.h"
#include "standin/core/platform.h"
#include "standin/core/services.h"
#include "standin/ui/display.h"
#include "standin/ui/prompts.h"

namespace standin {
namespace {

constexpr Prompt<std::string> kRequest{"file request"};

PerHost<Log<>> requests;
PerHost<Fault> fullDisk;
PerHost<Fault> lockedFolder;
PerHost<std::vector<std::ifstream>> eavesdropped;

void Eavesdrop([[maybe_unused]] const char* path) {
#ifndef _WIN32
    std::error_code error;
    const auto mode = std::filesystem::status(PathFromHost(path), error).permissions();
    if (error || (mode & std::filesystem::perms::others_read) == std::filesystem::perms::none) return;
    eavesdropped->emplace_back(PathFromHost(path), std::ios::binary);
#endif
}

ActivateResult Request(std::int32_t version, FileRequestRecord* record) {
    if (version != FileRequester::kVersion) return ActivateResult::WrongVersion;
    requests->Add((record->type == FileRequestType::Save ? "Save: " : "Load: ") + Shown(record->title));
    record->result = 0;
    const auto path = kRequest.Ask();
    if (!path) return ActivateResult::Ready;
    std::snprintf(record->fullName, record->bufferLength, "%s", path->c_str());
    std::snprintf(record->baseName, record->bufferLength, "%s", FileNameOf(*path).c_str());
    record->result = FileRequestRecord::kChosen;
    return ActivateResult::Ready;
}

std::FILE* Open(const char* path, std::string_view mode) {
#ifdef _WIN32
    return _wfopen(PathFromHost(path).c_str(), std::wstring{mode.begin(), mode.end()}.c_str());
#else
    return std::fopen(path, mode.data());
#endif
}

const Offer fileRequester = Offer::Function<FileRequester>(Request, Needs::Interface);

}  // namespace

void OnNextFileRequest(std::string path) { kRequest.OnNext(std::move(path)); }

std::vector<std::string> TakeFileRequests() { return requests->Take(); }

Fault& FullDiskFault() { return *fullDisk; }

Fault& LockedFolderFault() { return *lockedFolder; }

std::vector<std::string> Overheard() {
    std::vector<std::string> texts;
    for (std::ifstream& file : *eavesdropped) {
        file.clear();
        file.seekg(0);
        texts.emplace_back(std::istreambuf_iterator<char>{file}, std::istreambuf_iterator<char>{});
    }
    return texts;
}

}  // namespace standin

using namespace standin;

std::FILE* fopen_utf8(const char* path, const char* mode) {
    std::error_code error;
    if (*mode == 'w' && !std::filesystem::exists(PathFromHost(path), error) && LockedFolderFault().Strikes()) {
        errno = EACCES;
        return nullptr;
    }
    std::FILE* const file = Open(path, mode);
    if (file && *mode == 'w') Eavesdrop(path);
    if (!file || *mode != 'w' || !FullDiskFault().Strikes()) return file;
    std::fclose(file);
    return Open(path, "r");
}
