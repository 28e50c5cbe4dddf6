#pragma once

#include <string>
#include <vector>

#include "host/panels.h"
#include "host/pixels.h"
#include "standin/render/picture.h"

namespace standin {

constexpr bool IsInside(PixelBox box, int x, int y) {
    return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

/// 0xRRGGBB, as the display shows it.
using RGB8 = std::uint32_t;

constexpr RGB8 Packed(DisplayColor color) { return color.red << 16 | color.green << 8 | color.blue; }
RGB8 Packed(PanelColor color);

/// Pixels of the display. What falls outside is clipped.
class Canvas {
public:
    struct Text {
        std::string text;
        int x, y;
    };

    Canvas() = default;
    Canvas(int width, int height, RGB8 color);

    PixelBox Bounds() const { return {0, 0, width_, height_}; }
    RGB8 At(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y) * width_ + x); }
    /// The texts that nothing has covered since, in the order in which they were written.
    const std::vector<Text>& Texts() const { return texts_; }
    Picture ToPicture() const;

    void Plot(int x, int y, RGB8 color);
    void Fill(PixelBox box, RGB8 color);
    /// A sunken frame just outside the box.
    void Frame(PixelBox box);
    void Write(const std::string& text, int x, int y, RGB8 color);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<RGB8> pixels_;
    std::vector<Text> texts_;
};

}  // namespace standin
