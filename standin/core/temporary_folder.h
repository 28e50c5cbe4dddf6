#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace standin {

/// An empty folder that is removed again.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    /// A path inside the folder, in the host's form.
    std::string operator/(std::string_view relative) const;

private:
    std::filesystem::path path_;
};

}  // namespace standin
