/*
 * Renders a frame by casting rays from the camera. Render builds one PathTracer, which stores the
 * objects' points in world space for the current time, and then averages four jittered rays per
 * pixel. A ray enters at Trace, which gets the nearest hit from Cast and hands it to Light, or to
 * Reflect if the surface mirrors, and Reflect calls Trace again. The threads share the tracer,
 * which they only read, and write to separate pixels. The tracer refers to the objects' meshes and
 * to the sky, so both must stay unchanged until Render returns.
 */
#include "demo/renderer.h"

#include <algorithm>
#include <cstdio>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "demo/random.h"
#include "host/spatial_query.h"
#include "standin/core/services.h"
#include "standin/core/threads.h"
#include "standin/mesh/mesh.h"
#include "standin/scene/surfaces.h"

namespace demo {
namespace {

using namespace standin;

constexpr int kWidth = 1280;
constexpr int kHeight = 640;
constexpr int kSamplesPerSide = 2;
// With 640 pixels on either side of the centre, the view reaches atan(640 / 1000), about 33
// degrees, to the left and to the right.
constexpr double kFocalLength = 1000;  ///< In pixels.
constexpr double kExposure = 3;
// In metres. A surface this far away keeps exp(-1), about 37 percent, of its own colour.
constexpr double kHazeDistance = 10000;

/// The sky dims the sun's disc to a hundredth. This turns what it shows into the sun's irradiance.
constexpr double kDiscToIrradiance = 0.028;
/// How much of the sun falls, on average, on what hides the sky.
constexpr double kSunlitShare = 0.15;
// The cosine of about 1.8 degrees.
constexpr double kCosineBesideDisc = 0.9995;
/// The service bends a ray by a fixed amount, which a long direction makes negligible.
constexpr double kRayLength = 1000;
// Rays that leave a surface start this far along its normal, or they could hit the place they come
// from.
constexpr double kSurfaceLift = 0.02;

Vec Times(Vec a, Vec b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec Mix(Vec a, Vec b, double share) { return a + (b - a) * share; }

Pixel ToPixel(Vec v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z), 1}; }

Vec OnUnitSphere(Random& random) {
    // Equal steps of the sine of the elevation cover equal areas of the sphere, while equal steps
    // of the angle would crowd the poles. Separate statements fix the order of the two draws.
    const double bearing = 2 * std::numbers::pi * random.Next();
    return DirectionAt(bearing, std::asin(2 * random.Next() - 1));
}

struct Hit {
    Vec point;
    Vec normal;  ///< Faces the ray.
    double distance;
    Vec color;
    double reflectivity;
};

/// An object as it stands at the time of the frame.
class Target {
public:
    explicit Target(const Item& object) : item{object.id}, mesh_{*object.mesh} {
        const Placement placement = object.PlacementAt(CurrentTime().time);
        for (const Vec point : mesh_.Current()) points_.push_back(placement.PointToWorld(point));
        // The mesh needs at least one point, since minmax has no result for an empty range.
        for (const auto axis : kAxes) {
            const auto [least, most] = std::ranges::minmax(points_, {}, axis);
            low_.*axis = least.*axis;
            high_.*axis = most.*axis;
        }
        for (int polygon = 0; polygon < std::ssize(mesh_.polygons); ++polygon) {
            surfaces_.push_back(&SurfaceNamed(*object.mesh, mesh_.SurfaceName(polygon)));
        }
        // The ground, which is what deforms here, blends its surfaces. Things have sharp ones.
        if (mesh_.deformed.empty()) return;
        // The mean over the polygons that share the point: reds of 0.2, 0.2, 0.2 and 0.6 give 0.3.
        // There is one entry for each point, so point numbers index this list as they do points_.
        for (const std::vector<int>& around : PolygonsAroundPoints(mesh_)) {
            Vec sum;
            for (const int polygon : around) sum = sum + surfaces_[polygon]->Value(SurfaceChannel::BaseColor);
            blended_.push_back(sum * (1 / static_cast<double>(around.size())));
        }
    }

    /// The service takes one call at a time, so it pays to spare it the rays that miss the object's box.
    bool MayBeHit(Vec origin, Vec direction, double within) const {
        // Cuts the ray against the box's pair of planes on each axis. Starting at 0 rules out
        // boxes behind the origin. From x = 0 along x, a box from 2 to 4 gives an entry of 2, so
        // it is skipped once a hit at 1.5 is known.
        double entry = 0;
        for (const auto axis : kAxes) {
            const double a = (low_.*axis - origin.*axis) / direction.*axis;
            const double b = (high_.*axis - origin.*axis) / direction.*axis;
            entry = std::max(entry, std::min(a, b));
            within = std::min(within, std::max(a, b));
        }
        // Equality counts, because a flat object's box has no thickness and the ray enters and
        // leaves it at the same distance.
        return entry <= within;
    }

    Hit Describe(const SpatialQueryHit& hit, Vec direction) const {
        const int polygon = IndexOf(reinterpret_cast<const QZPol*>(hit.polygon));
        // A polygon may have more than three points, so the hit says which three span the triangle
        // that was struck. They become the rows of a matrix, and the weights times that matrix
        // blend them.
        const auto corners = [&](const std::vector<Vec>& values) {
            const std::vector<int>& points = mesh_.polygons[polygon].points;
            return Matrix{values[points[hit.corners[0]]], values[points[hit.corners[1]]],
                          values[points[hit.corners[2]]]};
        };
        const auto [a, b, c] = corners(points_);
        const Vec normal = Normalized(Cross(b - a, c - a));
        const HostSurface& surface = *surfaces_[polygon];
        return {
            Vec::From(hit.point), Dot(normal, direction) < 0 ? normal : normal * -1, hit.distance,
            blended_.empty() ? surface.Value(SurfaceChannel::BaseColor) : Vec::From(hit.weights) * corners(blended_),
            surface.Value(SurfaceChannel::Reflectivity).x};
    }

    const QZItemID item;

private:
    static constexpr double Vec::*kAxes[] = {&Vec::x, &Vec::y, &Vec::z};

    const Mesh& mesh_;
    std::vector<Vec> points_;
    Vec low_, high_;
    std::vector<const HostSurface*> surfaces_;
    std::vector<Vec> blended_;
};

const QZSpatialQueryFuncs& SpatialQueries() {
    const auto* const service = FindService<QZSpatialQueryFuncs>();
    if (!service) throw std::runtime_error{"no spatial query service"};
    return *service;
}

class PathTracer {
public:
    struct Sample {
        Vec color, normal, position;
    };

    // The sun's light is read from the sky with its disc, which Sky() blanks out. A radiance of
    // 1000 there becomes an irradiance of 28 and, divided by pi, a sunlight_ of about 8.9.
    PathTracer(std::span<const Item* const> objects, const Environment& sky, Vec toSun)
        : sky_{sky}, toSun_{toSun}, sunlight_{sky.Radiance(toSun) * (kDiscToIrradiance / std::numbers::pi)} {
        for (const Item* object : objects) targets_.emplace_back(*object);
    }

    Sample Trace(Vec origin, Vec direction, Random& random) const {
        const std::optional<Hit> hit = Cast(origin, direction);
        if (!hit) return {.color = Sky(direction)};

        Sample sample = hit->reflectivity > 0 ? Reflect(*hit, direction, random) : Light(*hit, random);
        // The haze has the colour of the sky low above the horizon in the ray's bearing, even for
        // rays that point down. At 1000 metres its share is 1 - exp(-0.1), about 10 percent.
        const Vec haze = Sky(Normalized({direction.x, 0.3, direction.z}));
        sample.color = Mix(haze, sample.color, std::exp(-hit->distance / kHazeDistance));
        return sample;
    }

private:
    std::optional<Hit> Cast(Vec origin, Vec direction) const {
        double from[3], along[3];
        origin.Store(from);
        (direction * kRayLength).Store(along);
        std::optional<Hit> nearest;
        for (const Target& target : targets_) {
            // Shrinks with each nearer hit, which spares later objects the call. At equal
            // distances the object that comes first in the list stays.
            const double within = nearest ? nearest->distance : INFINITY;
            SpatialQueryHit hit;
            if (target.MayBeHit(origin, direction, within) &&
                service_.castRay(nullptr, target.item, from, along, &hit) && hit.distance < within) {
                nearest = target.Describe(hit, direction);
            }
        }
        return nearest;
    }

    /// Without the sun's disc, whose light comes by itself.
    Vec Sky(Vec direction) const {
        return Dot(direction, toSun_) < kCosineBesideDisc ? sky_.Radiance(direction) : Vec{};
    }

    /// By the sun, and by one direction of the sky or of what hides it.
    Sample Light(const Hit& hit, Random& random) const {
        const Vec origin = hit.point + hit.normal * kSurfaceLift;
        const double facing = Dot(hit.normal, toSun_);
        const Vec direct = facing > 0 && !Cast(origin, toSun_) ? sunlight_ * facing : Vec{};
        // The normal plus a random unit vector favours directions in proportion to their cosine
        // with the normal, so the ambient light needs no cosine factor of its own.
        const Vec direction = Normalized(hit.normal + OnUnitSphere(random));
        const std::optional<Hit> blocker = Cast(origin, direction);
        // The path ends here: a blocker's light is estimated from its colour and not traced on.
        const Vec ambient = blocker ? Times(blocker->color, sunlight_) * kSunlitShare : Sky(direction);
        return {Times(hit.color, direct + ambient), hit.normal, hit.point};
    }

    /// Off level water with a faint swell. The guides are those of what is mirrored, which keeps that sharp.
    Sample Reflect(const Hit& hit, Vec direction, Random& random) const {
        const double swell = std::sin(hit.point.z * 1.9 + 2 * std::sin(hit.point.x * 0.13 + hit.point.z * 0.61));
        const double tilt = 0.002 * swell + 0.004 * (random.Next() - 0.5);
        // The tilt stays within 0.004 of level. The absolute value keeps the ray from pointing
        // down, so it cannot meet the level water again. Trace and Reflect count no depth and rely
        // on this to end.
        const Vec mirrored = Normalized({direction.x, std::abs(tilt - direction.y), direction.z});
        Sample sample = Trace(hit.point + hit.normal * kSurfaceLift, mirrored, random);
        // Schlick's approximation, with -direction.y as the cosine, which holds for level
        // surfaces. A reflectivity of 0.02 stays 0.02 straight down, is about 0.05 at a
        // direction.y of -0.5 and nears 1 at a grazing angle.
        const double fresnel = hit.reflectivity + (1 - hit.reflectivity) * std::pow(1 + direction.y, 5);
        sample.color = Mix(hit.color, sample.color, fresnel);
        return sample;
    }

    const QZSpatialQueryFuncs& service_ = SpatialQueries();
    const Environment& sky_;
    Vec toSun_;
    Vec sunlight_;  ///< The radiance of a white surface that faces the sun.
    std::vector<Target> targets_;
};

}  // namespace

Frame Render(std::span<const Item* const> objects, const Item& camera, const Environment& sky, Vec toSun) {
    const PathTracer tracer{objects, sky, toSun};
    const Placement view = camera.PlacementAt(CurrentTime().time);
    Frame frame{{kWidth, kHeight}, {kWidth, kHeight}, {kWidth, kHeight}};

    const auto renderPixel = [&](int x, int y) {
        constexpr int kSamples = kSamplesPerSide * kSamplesPerSide;
        // Seeding by pixel makes the noise independent of which thread renders it and when.
        Random random{x, y};
        PathTracer::Sample sum;
        for (int i = 0; i < kSamples; ++i) {
            const auto [row, column] = std::div(i, kSamplesPerSide);
            // Each sample has its own quarter of the pixel. For x = 0 and column 0, this lies
            // between -640 and -639.5.
            const double right = x + (column + random.Next()) / kSamplesPerSide - kWidth / 2.0;
            const double down = y + (row + random.Next()) / kSamplesPerSide - kHeight / 2.0;
            const auto sample =
                tracer.Trace(view.position, Normalized(Vec{right, -down, kFocalLength} * view.axes), random);
            sum = {sum.color + sample.color, sum.normal + sample.normal, sum.position + sample.position};
        }
        frame.color.At(x, y) = ToPixel(sum.color * (kExposure / kSamples));
        frame.normals.At(x, y) = ToPixel(Normalized(sum.normal));
        frame.positions.At(x, y) = ToPixel(sum.position * (1.0 / kSamples));
    };

    // Must divide kHeight, or the last rows would stay unrendered: 12 strips of 53 rows would
    // cover just 636. Now row 5 of strip 3 is row 3 * 64 + 5 = 197 of the picture.
    constexpr int kStrips = 10;
    std::printf("rendering (threads: %d)", Scene().threadCount);
    for (int strip = 0; strip < kStrips; ++strip) {
        ParallelFor(kHeight / kStrips, [&](int row) {
            for (int x = 0; x < kWidth; ++x) renderPixel(x, strip * (kHeight / kStrips) + row);
        });
        std::printf(" %d%%", 100 * (strip + 1) / kStrips);
        std::fflush(stdout);
    }
    std::printf("\n");
    return frame;
}

}  // namespace demo
