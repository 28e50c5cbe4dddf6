#pragma once

#include <filesystem>
#include <string>

#include "host/files.h"

namespace satchel {

struct PathParts {
    std::string directory;
    std::string name;
};

PathParts SplitPath(const std::string& path);
std::string ComposePath(const std::string& directory, const std::string& name);
/// A path outside the directory stays as it is.
std::string RelativePath(const std::string& path, const std::string& directory);

/// A host path, which is UTF-8, as the standard library takes it.
std::filesystem::path AsPath(const std::string& path);

}  // namespace satchel
