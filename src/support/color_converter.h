#pragma once

#include <array>

#include "host/color_space.h"

namespace satchel {

/// One conversion of the host. It is false, and leaves colours as they are, when the host has none.
class ColorConverter {
public:
    using RGBA = std::array<float, 4>;

    ColorConverter() = default;
    /// `funcs` may be null.
    ColorConverter(const ColorSpaceFuncs* funcs, ColorSpaceID space, ColorDirection direction) {
        if (funcs) convert_ = funcs->converter(space, direction, &data_);
    }
    /// For the space of that name. `funcs` and `name` may be null.
    ColorConverter(const ColorSpaceFuncs* funcs, const char* name, ColorDirection direction)
        : ColorConverter{funcs, funcs ? funcs->find(name) : ColorSpaceID::Unknown, direction} {}

    explicit operator bool() const { return convert_ != nullptr; }

    RGBA operator()(RGBA color) const {
        if (convert_) convert_(data_, color.data(), color.data());
        return color;
    }

private:
    ColorConvertFunc convert_ = nullptr;
    void* data_ = nullptr;
};

}  // namespace satchel
