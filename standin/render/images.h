#pragma once

#include <string>
#include <vector>

#include "host/images.h"
#include "standin/core/ledger.h"
#include "standin/render/picture.h"

namespace standin {

/// Reaching outside the image is a violation, as is touching the pixels of a type that has no float channels.
struct Image : HostImage, Tracked {
    static constexpr const char* kKind = "image";

    Picture picture{0, 0};
};

/// An image of the host's own. A type with fewer channels keeps those that it has.
Image& MakeImage(Picture picture, PixelType type = PixelType::RGBA);

struct ViewedImage {
    std::string title;
    Picture picture;
};

/// What the image viewer was given so far, which it then forgets.
std::vector<ViewedImage> TakeViewedImages();

}  // namespace standin
