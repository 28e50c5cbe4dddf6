/*
 * Keeps a list of named transfer curves for each host. A caller turns a name into an ID with one
 * function, then an ID and a direction into a conversion function plus a data pointer, which it
 * passes back with every colour.
 */
#include "standin/render/color_spaces.h"

#include <algorithm>
#include <deque>
#include <string>

#include "standin/core/host.h"
#include "standin/core/services.h"

namespace standin {
namespace {

struct NamedSpace {
    std::string name;
    ColorSpace space;
};

struct ColorSpaces {
    /// A space's ID is its place here, from 1. Converters point at the elements.
    std::deque<NamedSpace> list{{kSceneColorSpace, kLinearSpace},
                                {ColorSpaceFuncs::kViewer, kLinearSpace},
                                {"Linear", kLinearSpace},
                                {"sRGB", kSRGBSpace}};
};

PerHost<ColorSpaces> spaces;

// The curve is read through the pointer at each call, so a redefined space takes effect at once.
// Alpha is copied unchanged.
template <auto Curve>
void Convert(void* data, const float in[4], float out[4]) {
    std::transform(in, in + 3, out, static_cast<const ColorSpace*>(data)->*Curve);
    out[3] = in[3];
}

ColorConvertFunc Converter(ColorSpaceID id, ColorDirection direction, void** data) {
    // An ID of 0 wraps round to the largest index, so the one comparison below rejects it too.
    const std::size_t index = static_cast<std::size_t>(id) - 1;
    if (index >= spaces->list.size()) return nullptr;
    *data = &spaces->list[index].space;
    return direction == ColorDirection::ToLinear ? Convert<&ColorSpace::toLinear> : Convert<&ColorSpace::fromLinear>;
}

ColorSpaceID Find(const char* name) {
    const auto found = std::ranges::find(spaces->list, name ? name : "", &NamedSpace::name);
    if (found == spaces->list.end()) return ColorSpaceID::Unknown;
    return static_cast<ColorSpaceID>(found - spaces->list.begin() + 1);
}

constexpr ColorSpaceFuncs kColorSpaceFuncs{.converter = Converter, .find = Find};

const Offer colorSpaceFuncs{kColorSpaceFuncs};

}  // namespace

void DefineColorSpace(std::string_view name, ColorSpace space) {
    const auto found = std::ranges::find(spaces->list, name, &NamedSpace::name);
    if (found != spaces->list.end()) {
        found->space = space;
    } else {
        // A deque's push_back leaves its elements where they are, so the data pointers given out
        // earlier stay valid. A vector could move them.
        spaces->list.push_back({std::string{name}, space});
    }
}

}  // namespace standin
