#include "tests/harness/test_host.h"

#include <random>

#include "standin/platform.h"

namespace standin {

std::filesystem::path ModuleFile() { return BesideProgram(SATCHEL_MODULE); }

TestHost::TestHost(HostOptions options) : Host{std::move(options)} {
    LoadModule(ModuleFile());
    StartModule();
}

TestHost::~TestHost() {
    for (const std::string& violation : Close()) ADD_FAILURE() << "The host reports: " << violation;
}

TemporaryFolder::TemporaryFolder() {
    do {
        path_ = std::filesystem::temp_directory_path() / ("satchel-" + std::to_string(std::random_device{}()));
    } while (!std::filesystem::create_directory(path_));
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::operator/(std::string_view relative) const {
    return PathToHost(path_ / PathFromHost(relative));
}

void PrintTo(const Vec& vector, std::ostream* out) {
    *out << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}

}  // namespace standin
