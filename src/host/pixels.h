#pragma once

#include <cstdint>

/// In pixels, from the top left corner of the window, pane or panel that holds it.
struct PixelBox {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;

    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

struct PixelPoint {
    std::int32_t x;
    std::int32_t y;
};
