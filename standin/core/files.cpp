/*
 * Implements the host's path and file functions on std::filesystem, and a file-system cache whose
 * nodes are merely stored paths. Incoming paths are converted by PathFromHost, and text results
 * are copied out by Fill. Scene references resolve against one content directory, which lasts as
 * long as the host. Cache functions check that their cache is still alive before they use it.
 */
#include "standin/core/files.h"

#include <algorithm>
#include <cstring>
#include <list>

#include "standin/core/host.h"
#include "standin/core/memory.h"
#include "standin/core/platform.h"
#include "standin/core/services.h"

namespace fs = std::filesystem;

struct FSysNode {
    FSysCache* cache;
    fs::path path;
};

struct FSysCache : standin::Tracked {
    static constexpr const char* kKind = "file-system cache";

    FSysNode* NodeOf(fs::path path) { return &nodes.emplace_back(FSysNode{this, std::move(path)}); }

    // A list keeps the addresses of its nodes as it grows, so the pointers handed out stay valid
    // for as long as the cache object is in memory.
    std::list<FSysNode> nodes;
};

namespace standin {
namespace {

PerHost<std::string> content;
PerHost<Fault> copyFault;

const Offer directoryInfo = Offer::Function<DirectoryInfo>([](const char* kind) {
    // Another kind, or a directory not yet set, gives null. The pointer returned reaches into
    // `content`, so setting the directory again can invalidate it.
    const bool isSet = std::strcmp(kind, DirectoryInfo::kContent) == 0 && !content->empty();
    return isSet ? content->c_str() : nullptr;
});

/// Without dots and without a final slash.
std::string Normal(const char* path) {
    // "a/./b/" is first normalised to "a/b/", which has no file name, so its parent "a/b" is
    // taken.
    const fs::path normal = PathFromHost(path).lexically_normal();
    return PathToHost(normal.has_filename() ? normal : normal.parent_path());
}

bool SameSpelling(std::string_view first, std::string_view second) {
#ifdef _WIN32
    // The parameters are unsigned because std::tolower is undefined for most negative values,
    // which bytes beyond ASCII can have as plain char.
    return std::ranges::equal(
        first, second, {}, [](unsigned char c) { return std::tolower(c); },
        [](unsigned char c) { return std::tolower(c); });
#else
    return first == second;
#endif
}

// An empty directory adds no slash, since that would turn a relative name into an absolute path.
std::string Compose(std::string directory, std::string_view name) {
    if (!directory.empty() && !directory.ends_with('/')) directory += '/';
    return directory += name;
}

std::string Relative(const char* path, const char* directory) {
    const std::string whole = Normal(path);
    // Composing with an empty name ends the prefix in a slash, so that "/data/ab" does not count
    // as inside "/data/a". For "/data/tex/a.png" in "/data" the prefix has 6 characters and
    // "tex/a.png" remains.
    const std::string prefix = Compose(Normal(directory), "");
    const bool inside = !prefix.empty() && SameSpelling(std::string_view{whole}.substr(0, prefix.size()), prefix);
    // A path outside comes back exactly as it was passed, not normalised. An empty directory has
    // an empty prefix and counts as outside.
    return inside ? whole.substr(prefix.size()) : path;
}

// Answers the full length even when the text is cut, so a result of `size` or more tells the
// caller that it did not fit: "abcdef" into 4 bytes stores "abc" and answers 6. A null buffer only
// asks for the length.
std::size_t Fill(char* buffer, std::size_t size, const std::string& text) {
    if (buffer && size != 0) buffer[text.copy(buffer, size - 1)] = '\0';
    return text.size();
}

}  // namespace

const std::string& ContentDirectory() { return *content; }

void SetContentDirectory(std::string directory) { *content = std::move(directory); }

std::string ContentReference(const std::string& path) { return Relative(path.c_str(), content->c_str()); }

std::string ContentPath(const std::string& reference) {
    return FileIsAbsolute(reference.c_str()) ? reference : Compose(*content, reference);
}

std::string FileNameOf(const std::string& path) { return PathToHost(PathFromHost(path).filename()); }

Fault& CopyFault() { return *copyFault; }

}  // namespace standin

using namespace standin;

bool FileIsAbsolute(const char* path) { return PathFromHost(path).has_root_path(); }

bool HasPath(const char* path) { return PathFromHost(path).has_parent_path(); }

bool FilePathsEqual(const char* first, const char* second) { return SameSpelling(Normal(first), Normal(second)); }

void FileParseName(const char* path, char* name, char* directory) {
    // No sizes are passed, so both buffers are taken to be as large as the whole path with its
    // terminator.
    const std::size_t size = std::strlen(path) + 1;
    Fill(name, size, FileNameOf(path));
    Fill(directory, size, PathToHost(PathFromHost(path).parent_path()));
}

std::size_t FilePathCompose(char* path, std::size_t size, const char* directory, const char* name) {
    return Fill(path, size, Compose(directory, name));
}

std::size_t FileMakeRelative(char* relative, std::size_t size, const char* path, const char* directory) {
    return Fill(relative, size, Relative(path, directory));
}

std::size_t NFileReference(char* reference, std::size_t size, const char* path) {
    return Fill(reference, size, ContentReference(path));
}

std::size_t NFileLocate(char* path, std::size_t size, const char* reference, const char* kind) {
    // Tries the reference itself, then its bare file name in the folder `kind` of the content
    // directory: "old/a.png" with the kind "Images" is also sought as "Images/a.png". If neither
    // is a file, the reference comes back unchanged, so an answer does not prove that the file
    // exists.
    for (const std::string& place : {ContentPath(reference), ContentPath(Compose(kind, FileNameOf(reference)))}) {
        if (FileTestType(place.c_str()) == FileType::File) return Fill(path, size, place);
    }
    return Fill(path, size, reference);
}

FileType FileTestType(const char* path) {
    // With an error code, status does not throw; a path that cannot be examined ends up as Other.
    std::error_code ignored;
    switch (fs::status(PathFromHost(path), ignored).type()) {
        case fs::file_type::not_found: return FileType::Missing;
        case fs::file_type::regular: return FileType::File;
        case fs::file_type::directory: return FileType::Directory;
        default: return FileType::Other;
    }
}

bool FileExists(const char* directory, const char* name) {
    return FileTestType(ContentPath(Compose(directory, name)).c_str()) == FileType::File;
}

bool FileCreateDir(const char* path) {
    std::error_code error;
    fs::create_directory(PathFromHost(path), error);
    // A directory that already exists is no error and counts as success, but a parent that does
    // not exist makes this fail.
    return !error;
}

bool FileCopyFile(const char* from, const char* to, bool replace) {
    std::error_code error;
    const fs::path copy = PathFromHost(to);
    if (!fs::copy_file(PathFromHost(from), copy,
                       replace ? fs::copy_options::overwrite_existing : fs::copy_options::none, error)) {
        return false;
    }
    // Only copies that worked count as attempts for the fault, as the others have already
    // returned.
    if (!CopyFault().Strikes()) return true;
    fs::resize_file(copy, fs::file_size(copy) / 2);
    return false;
}

bool FileDelete(const char* path) {
    std::error_code ignored;
    // The type is tested first because fs::remove would also delete an empty directory.
    return FileTestType(path) == FileType::File && fs::remove(PathFromHost(path), ignored);
}

FSysCache* FSysCreate() { return OrFail(HandOut<FSysCache>()); }

void FSysDestroy(FSysCache* cache) { TakeBack(cache); }

// Makes a new node on every call, even for a path seen before, so equal paths cannot be recognised
// by equal pointers.
FSysNode* FSysFindPath(FSysCache* cache, const char* path) {
    return Alive(cache) ? cache->NodeOf(PathFromHost(Normal(path))) : nullptr;
}

FSysNode* FSysParent(FSysNode* node) {
    return Alive(node->cache) ? node->cache->NodeOf(node->path.parent_path()) : nullptr;
}

bool FSysMakePhysicalDir(FSysNode* node) {
    if (!Alive(node->cache)) return false;
    std::error_code error;
    // Creates parent directories as well, unlike FileCreateDir.
    fs::create_directories(node->path, error);
    return !error;
}

// This cache remembers nothing that could go stale.
void FSysRefresh(FSysNode* node, bool) { Alive(node->cache); }
