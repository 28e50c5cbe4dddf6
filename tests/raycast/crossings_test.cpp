#include "raycast/crossings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace satchel::raycast {
namespace {

/// A plane across the z axis, of one object, which a finder sees only from further than `seenBeyond` away.
struct Surface {
    double height;
    double seenBeyond = 0;
};

/// Like a finder in single precision, this places a crossing to the float step at the larger of the origin's and the
/// crossing's size, and here a few steps past its surface, where that does the most harm. It names no polygon.
std::optional<Crossing> FindDown(const std::vector<Surface>& surfaces, Vec3d origin) {
    const Surface* nearest = nullptr;
    for (const Surface& surface : surfaces) {
        const bool seen = surface.height <= origin.z && origin.z - surface.height > surface.seenBeyond;
        if (seen && (!nearest || surface.height > nearest->height)) nearest = &surface;
    }
    if (!nearest) return std::nullopt;
    const double size = std::max(std::abs(origin.z), std::abs(nearest->height));
    const double past = 3 * std::numeric_limits<float>::epsilon() * size;
    return Crossing{{origin.x, origin.y, nearest->height - past}, 1, nullptr};
}

TEST(Crossings, AreCountedByTheRoundingAtTheCrossingNotAtTheStart) {
    struct Case {
        const char* what;
        std::vector<Surface> surfaces;
        double start;
        bool odd;
    };
    const Case cases[] = {
        {"an object 0.05 across at the origin from afar", {{0.025}, {-0.025}}, 1e5, false},
        {"from within it", {{0.025}, {-0.025}}, 0, true},
        {"from further still", {{0.025}, {-0.025}}, 1e9, false},
        {"an object 1 across at 1e5 from nearby", {{1e5 + 0.5}, {1e5 - 0.5}}, 1e5 + 3, false},
        {"from afar", {{1e5 + 0.5}, {1e5 - 0.5}}, 1e7, false},
        {"out of it and through the small one", {{1e5 + 0.5}, {1e5 - 0.5}, {0.025}, {-0.025}}, 1e5, true},
        {"a crossing that only a look from afar sees", {{0.025, 10}}, 1e5, true},
    };
    for (const Case& test : cases) {
        const auto find = [&](Vec3d origin) { return FindDown(test.surfaces, origin); };
        EXPECT_EQ(CrossesOddly({0.001, 0.002, test.start}, {0, 0, -1}, 1e-6, find), test.odd) << test.what;
    }
}

/// The two faces of a slab between z = -10 and z = 10, found as a renderer that holds a ray's origin in single
/// precision finds them. An origin that rounds onto a face meets it where it is.
std::optional<Crossing> FindInSlab(Vec3d origin, Vec3d direction, int& calls) {
    ++calls;
    origin = Vec3f::From(origin.Array().data()).As<double>();
    std::optional<Crossing> nearest;
    double nearestDistance = INFINITY;
    for (const double side : {-1.0, 1.0}) {
        const double distance = (10 * side - origin.z) / direction.z;
        if (distance >= 0 && distance < nearestDistance) {
            nearestDistance = distance;
            nearest = Crossing{origin + distance * direction, 1, nullptr, {}, Vec3d{0, 0, side}};
        }
    }
    return nearest;
}

TEST(Crossings, OfAFaceMetAtAnyAngleAreCountedOnceWithoutCreepingAlongIt) {
    for (const double sine : {1e-2, 1e-4, 1e-6, 1e-8}) {
        const double cosine = std::sqrt(1 - sine * sine);
        for (const bool fromWithin : {false, true}) {
            SCOPED_TRACE(std::to_string(sine) + (fromWithin ? " from within" : " from above"));
            // Into the top face from above, or out of it from within, 30 away from where the ray crosses it.
            const Vec3d direction{cosine * 0.6, cosine * 0.8, fromWithin ? sine : -sine};
            const Vec3d crossing{31.7, -12.3, 10};
            int calls = 0;
            const auto find = [&](Vec3d origin) { return FindInSlab(origin, direction, calls); };
            EXPECT_EQ(CrossesOddly(crossing - 30 * direction, direction, 1e-6, find), fromWithin);
            // The step doubles while the search finds the face it left, until rounding no longer brings it back.
            EXPECT_LT(calls, 100);
        }
    }
}

}  // namespace
}  // namespace satchel::raycast
