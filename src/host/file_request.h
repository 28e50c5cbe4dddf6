#pragma once

#include <cstdio>

#include "host/plugin.h"

enum class FileRequestType : std::int32_t { Load = 1, Save = 2 };

struct FileRequestRecord {
    static constexpr std::int32_t kChosen = 1;

    FileRequestType type;
    std::int32_t result;  ///< `kChosen`, or 0 when the user cancelled.
    const char* title;
    const char* fileType;  ///< Empty for files of any type.
    char* baseName;
    char* fullName;
    std::int32_t bufferLength;  ///< Of each of the two names.
};

/// Asks the user for a file.
struct FileRequester {
    static constexpr const char* kName = "File Request 2";
    static constexpr std::int32_t kVersion = 3;

    /// [main thread]
    using Function = ActivateResult(std::int32_t version, FileRequestRecord*);
};

extern "C" {

/// `fopen` for a path as the host gives it, in UTF-8. [any thread]
std::FILE* fopen_utf8(const char* path, const char* mode);
}
