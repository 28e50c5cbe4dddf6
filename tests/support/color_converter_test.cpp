/*
 * Checks color conversion in both directions, and that a missing service, a null name or an
 * unknown color space leaves the color as it was.
 */
#include "support/color_converter.h"

#include "standin/core/services.h"
#include "standin/render/color_spaces.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using satchel::ColorConverter;
using ColorConverterTest = HostTest;

TEST_F(ColorConverterTest, ConvertsAllButAlphaAndPassesColorsOnWithoutAConversion) {
    const auto* const funcs = FindService<ColorSpaceFuncs>();
    // The scene's space has to be defined first. As sRGB, it turns a linear 0.5 into 0.735 in the
    // second case; alpha stays 0.5 throughout.
    DefineColorSpace(kSceneColorSpace, kSRGBSpace);
    const std::pair<ColorConverter, float> cases[] = {
        {{funcs, "sRGB", ColorDirection::ToLinear}, 0.214F},
        {{funcs, ColorSpaceID::Scene, ColorDirection::FromLinear}, 0.735F},
        {{funcs, "Unheard of", ColorDirection::ToLinear}, 0.5F},
        {{funcs, nullptr, ColorDirection::ToLinear}, 0.5F},
        {{nullptr, "sRGB", ColorDirection::ToLinear}, 0.5F}};
    for (const auto& [convert, gray] : cases) {
        const Pixel expected{gray, gray, gray, 0.5F};
        EXPECT_THAT(convert({0.5F, 0.5F, 0.5F, 0.5F}), testing::Pointwise(testing::FloatNear(1e-3F), expected));
    }
}

}  // namespace
}  // namespace standin
