#include "standin/ui/canvas.h"

#include <algorithm>

#include <stb/stb_easy_font.h>

#include "standin/ui/display.h"

namespace standin {
namespace {

/// The font draws a glyph as rectangles, each four of these, clockwise from the top left.
struct GlyphCorner {
    float x, y, z;
    std::uint32_t color;
};

}  // namespace

RGB8 Packed(PanelColor color) {
    switch (color) {
        case PanelColor::Backdrop: return 0x303030;
        case PanelColor::Text: return 0xE0E0E0;
        default: return 0x585858;
    }
}

Canvas::Canvas(int width, int height, RGB8 color)
    : width_{width}, height_{height}, pixels_(static_cast<std::size_t>(width) * height, color) {}

Picture Canvas::ToPicture() const {
    Picture picture{width_, height_};
    std::ranges::transform(pixels_, picture.pixels.begin(), [](RGB8 color) {
        const auto linear = [color](int shift) {
            return SRGBToLinear(static_cast<float>(color >> shift & 0xFF) / 255);
        };
        return Pixel{linear(16), linear(8), linear(0), 1};
    });
    return picture;
}

void Canvas::Plot(int x, int y, RGB8 color) {
    if (IsInside(Bounds(), x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void Canvas::Fill(PixelBox box, RGB8 color) {
    std::erase_if(texts_, [box](const Text& text) { return IsInside(box, text.x, text.y); });
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, height_); ++y) {
        for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, width_); ++x) Plot(x, y, color);
    }
}

void Canvas::Frame(PixelBox box) {
    constexpr RGB8 kShadow = 0x202020;
    constexpr RGB8 kLight = 0x909090;
    Fill({box.x - 1, box.y - 1, box.width + 2, 1}, kShadow);
    Fill({box.x - 1, box.y, 1, box.height}, kShadow);
    Fill({box.x - 1, box.y + box.height, box.width + 2, 1}, kLight);
    Fill({box.x + box.width, box.y, 1, box.height}, kLight);
}

void Canvas::Write(const std::string& text, int x, int y, RGB8 color) {
    std::erase_if(texts_, [&](const Text& old) { return old.x == x && old.y == y; });
    texts_.push_back({text, x, y});
    for (const char character : text) {
        char glyph[] = {character >= ' ' && character <= '~' ? character : '?', '\0'};
        GlyphCorner corners[128];
        const int rectangles = stb_easy_font_print(0, 0, glyph, nullptr, corners, sizeof corners);
        for (int i = 0; i < rectangles; ++i) {
            const GlyphCorner& from = corners[4 * i];
            const GlyphCorner& to = corners[4 * i + 2];
            for (int row = static_cast<int>(from.y); row < static_cast<int>(to.y); ++row) {
                for (int column = static_cast<int>(from.x); column < static_cast<int>(to.x); ++column) {
                    Plot(x + column, y + row, color);
                }
            }
        }
        x += kCharacterWidth;
    }
}

}  // namespace standin
