#pragma once

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "standin/core/geometry.h"
#include "standin/core/host.h"
#include "standin/core/temporary_folder.h"

namespace standin {

std::filesystem::path ModuleFile();

/// A host with the built module loaded and started. When it ends, every rule that the module broke fails the test.
class TestHost : public Host {
public:
    explicit TestHost(HostOptions options = {});
    ~TestHost();
};

/// For tests that are content with the default host.
class HostTest : public testing::Test {
protected:
    TestHost host;
};

void PrintTo(const Vec& vector, std::ostream* out);

/// Matches anything with x, y and z.
MATCHER_P2(IsNear, expected, tolerance, "is near " + testing::PrintToString(expected)) {
    const Vec actual{arg.x, arg.y, arg.z};
    *result_listener << testing::PrintToString(actual);
    return Length(actual - expected) <= tolerance;
}

inline auto IsNear(Vec expected) { return IsNear(expected, 1e-5); }

}  // namespace standin
