#include "support/paths.h"

namespace satchel {
namespace {

/// The whole result of a toolkit function that fills a buffer.
std::string ResultOf(decltype(FilePathCompose) fill, const std::string& first, const std::string& second) {
    std::string result(fill(nullptr, 0, first.c_str(), second.c_str()), '\0');
    fill(result.data(), result.size() + 1, first.c_str(), second.c_str());
    return result;
}

}  // namespace

PathParts SplitPath(const std::string& path) {
    PathParts parts{path, path};
    FileParseName(path.c_str(), parts.name.data(), parts.directory.data());
    for (std::string* part : {&parts.directory, &parts.name}) {
        part->resize(std::char_traits<char>::length(part->c_str()));
    }
    return parts;
}

std::string ComposePath(const std::string& directory, const std::string& name) {
    return ResultOf(FilePathCompose, directory, name);
}

std::string RelativePath(const std::string& path, const std::string& directory) {
    return ResultOf(FileMakeRelative, path, directory);
}

std::filesystem::path AsPath(const std::string& path) { return std::u8string{path.begin(), path.end()}; }

}  // namespace satchel
