#pragma once

#include "host/types.h"

/// Look it up at each use. [main thread]
struct ViewportInfo {
    static constexpr const char* kName = "QZ Viewport Info 8";
    static constexpr std::uint32_t kMotionBlur = 0x10;

    std::int32_t count;
    std::uint32_t (*flags)(std::int32_t viewport);
};
