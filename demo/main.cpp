#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "standin/envelopes.h"
#include "standin/host.h"
#include "standin/parameters.h"
#include "standin/pixel_filter.h"
#include "standin/platform.h"

namespace {

using namespace standin;

/// Bands of colour that brighten by ten stops from left to right.
Picture TestImage() {
    constexpr Pixel kBands[] = {{1, 1, 1, 1}, {1, 0.4F, 0.1F, 1}, {0.2F, 1, 0.3F, 1}, {0.2F, 0.4F, 1, 1}};
    Picture picture{640, 360};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const float exposure = std::exp2(10.0F * static_cast<float>(x) / static_cast<float>(picture.width) - 6);
            const Pixel& band = kBands[y * std::ssize(kBands) / picture.height];
            picture.At(x, y) = {band[0] * exposure, band[1] * exposure, band[2] * exposure, 1};
        }
    }
    return picture;
}

void Run(const std::filesystem::path& folder) {
    Host host;
    host.LoadModule(BesideProgram(SATCHEL_MODULE));
    host.StartModule();
    {
        PixelFilter tonemap{"Tonemap"};
        ParameterIn(FindGroup({"Tonemap"}), "MaxLuminance").Edit(16);
        tonemap.NewTime(0);
        Picture picture = TestImage();
        tonemap.Apply(picture);
        std::filesystem::create_directories(folder);
        WritePng(folder / "demo.png", picture);
    }
    for (const std::string& violation : host.Close()) throw std::runtime_error{violation};
}

}  // namespace

int main(int argc, char** argv) try { Run(argc > 1 ? argv[1] : "."); } catch (const std::exception& error) {
    std::fprintf(stderr, "demo: %s\n", error.what());
    return 1;
}
