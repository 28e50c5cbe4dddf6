/*
 * Ties a host's life to a test: the constructor loads and starts the module, and the destructor
 * closes the host and turns each reported violation into a failure.
 */
#include "tests/harness/test_host.h"

#include "standin/core/platform.h"

namespace standin {

std::filesystem::path ModuleFile() { return BesideProgram(SATCHEL_MODULE); }

TestHost::TestHost(HostOptions options) : Host{std::move(options)} {
    LoadModule(ModuleFile());
    StartModule();
}

TestHost::~TestHost() {
    for (const std::string& violation : Close()) ADD_FAILURE() << "The host reports: " << violation;
}

void PrintTo(const Vec& vector, std::ostream* out) {
    *out << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}

}  // namespace standin
