#pragma once

#include "host/types.h"

/// The folders in which the host keeps files of each kind.
struct DirectoryInfo {
    static constexpr const char* kName = "Directory Info";
    /// The folder against which scenes and objects resolve the files they name.
    static constexpr const char* kContent = "Content";

    /// Null for a folder that is not set. The text lasts until the next command. [main thread]
    using Function = const char*(const char* kind);
};

enum class FileType : std::int32_t { Missing = 0, File = 1, Directory = 2, Other = 3 };

/// A view of the file system, which owns its nodes.
struct FSysCache;
struct FSysNode;

// Paths are UTF-8. A function that fills a buffer writes at most `size` bytes, terminator included, and answers the
// length of the whole result, as `snprintf` does. [any thread]
extern "C" {

bool FileIsAbsolute(const char* path);
/// Whether the path has a directory part.
bool HasPath(const char* path);
/// Whether two paths spell the same place, by the rules of this system.
bool FilePathsEqual(const char* first, const char* second);
/// Splits a path into its file name and its directory. Neither is longer than the path, and either may be null.
void FileParseName(const char* path, char* name, char* directory);
std::size_t FilePathCompose(char* path, std::size_t size, const char* directory, const char* name);
/// A path outside the directory stays as it is.
std::size_t FileMakeRelative(char* relative, std::size_t size, const char* path, const char* directory);

/// How a scene names a file: relative to the content directory when it lies inside.
std::size_t NFileReference(char* reference, std::size_t size, const char* path);
/// The file that a reference means, looked for in the content directory and then in its folder `kind`. The reference
/// itself when there is no such file.
std::size_t NFileLocate(char* path, std::size_t size, const char* reference, const char* kind);

FileType FileTestType(const char* path);
bool FileExists(const char* directory, const char* name);
/// These answer whether they succeeded. A copy that fails may leave part of the file behind.
bool FileCreateDir(const char* path);
bool FileCopyFile(const char* from, const char* to, bool replace);
bool FileDelete(const char* path);

/// [main thread]
FSysCache* FSysCreate();
void FSysDestroy(FSysCache*);
/// The node of a path, which need not exist.
FSysNode* FSysFindPath(FSysCache*, const char* path);
FSysNode* FSysParent(FSysNode*);
/// Creates the directory and whatever is missing above it.
bool FSysMakePhysicalDir(FSysNode*);
void FSysRefresh(FSysNode*, bool deep);
}
