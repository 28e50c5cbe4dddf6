#pragma once

#include <span>

#include "standin/drivers/environment.h"
#include "standin/render/picture.h"
#include "standin/scene/scene.h"

namespace demo {

/// The colours, and the two buffers that guide the noise reduction.
struct Frame {
    standin::Picture color;
    standin::Picture normals;
    standin::Picture positions;
};

/// A small path tracer that finds every hit through the spatial query service. It takes few samples, and gives the same
/// frame on any number of threads. `toSun` is a unit vector.
Frame Render(std::span<const standin::Item* const> objects, const standin::Item& camera,
             const standin::Environment& sky, standin::Vec toSun);

}  // namespace demo
