#pragma once

#include "host/types.h"

/// Values other than these come from `ColorSpaceFuncs::find`.
enum class ColorSpaceID : std::int32_t { Unknown = 0, Scene = 1 };

enum class ColorDirection : std::int32_t { FromLinear = 0, ToLinear = 1 };

/// Converts red, green, blue and alpha. `in` and `out` may be the same array. [any thread]
using ColorConvertFunc = void (*)(void* data, const float in[4], float out[4]);

/// [any thread]
struct ColorSpaceFuncs {
    static constexpr const char* kName = "QZColorSpace";
    /// The name of the space in which the user views images.
    static constexpr const char* kViewer = "ColorSpaceViewer";

    Reserved<2> unused0;
    /// Answers the function and fills `data` with its first argument; null when there is no such conversion.
    ColorConvertFunc (*converter)(ColorSpaceID, ColorDirection, void** data);
    Reserved<8> unused3;
    /// `name` may be null.
    ColorSpaceID (*find)(const char* name);
};
static_assert(offsetof(ColorSpaceFuncs, converter) == Slot(2));
static_assert(offsetof(ColorSpaceFuncs, find) == Slot(11));
