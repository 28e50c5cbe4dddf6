#include "demo/renderer.h"

#include <algorithm>
#include <cstdio>
#include <numbers>
#include <optional>

#include "demo/random.h"
#include "host/spatial_query.h"
#include "standin/mesh.h"
#include "standin/services.h"
#include "standin/surfaces.h"
#include "standin/threads.h"

namespace demo {
namespace {

using namespace standin;

constexpr int kWidth = 1280;
constexpr int kHeight = 600;
constexpr int kSamplesPerSide = 2;
constexpr double kFocalLength = 1150;  ///< In pixels.
constexpr double kExposure = 2.6;
constexpr double kHazeDistance = 7000;

/// The sky dims the sun's disc to a hundredth. This turns what it shows into the sun's irradiance.
constexpr double kDiscToIrradiance = 0.028;
constexpr double kCosineBesideDisc = 0.9995;
/// The service bends a ray by a fixed amount, which a long direction makes negligible.
constexpr double kRayLength = 1000;
constexpr double kSurfaceLift = 0.02;

Vec Times(Vec a, Vec b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec Mix(Vec a, Vec b, double share) { return a + (b - a) * share; }

Pixel ToPixel(Vec v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z), 1}; }

Vec OnUnitSphere(Random& random) {
    const double bearing = 2 * std::numbers::pi * random.Next();
    return DirectionAt(bearing, std::asin(2 * random.Next() - 1));
}

struct Hit {
    Vec point;
    Vec normal;  ///< Faces the ray.
    double distance;
    const HostSurface* surface;
};

/// An object as it stands at the time of the frame.
struct Target {
    explicit Target(const Item& object) : item{object} {
        const Placement placement = item.PlacementAt(CurrentTime().time);
        for (const Vec point : item.mesh->Current()) points.push_back(placement.PointToWorld(point));
        for (int polygon = 0; polygon < std::ssize(item.mesh->polygons); ++polygon) {
            surfaces.push_back(&SurfaceNamed(*item.mesh, item.mesh->SurfaceName(polygon)));
        }
        for (const Vec point : points) radius = std::max(radius, Length(point - points.front()));
    }

    /// The service takes one call at a time, so it pays to spare it the rays that pass far by.
    bool MayBeHit(Vec origin, Vec direction) const {
        return Length(Cross(points.front() - origin, direction)) <= radius;
    }

    Hit Describe(const SpatialQueryHit& hit, Vec direction) const {
        const int polygon = IndexOf(reinterpret_cast<const QZPol*>(hit.polygon));
        const auto corner = [&](int k) { return points[item.mesh->polygons[polygon].points[hit.corners[k]]]; };
        const Vec normal = Normalized(Cross(corner(1) - corner(0), corner(2) - corner(0)));
        return {Vec::From(hit.point), Dot(normal, direction) < 0 ? normal : normal * -1, hit.distance,
                surfaces[polygon]};
    }

    const Item& item;
    std::vector<Vec> points;
    std::vector<const HostSurface*> surfaces;
    double radius = 0;
};

class PathTracer {
public:
    struct Sample {
        Vec color, normal, position;
    };

    PathTracer(std::span<const Item* const> objects, const Environment& sky, Vec toSun)
        : sky_{sky}, toSun_{toSun}, sunlight_{sky.Radiance(toSun) * (kDiscToIrradiance / std::numbers::pi)} {
        for (const Item* object : objects) targets_.emplace_back(*object);
    }

    Sample Trace(Vec origin, Vec direction, Random& random) const {
        const std::optional<Hit> hit = Cast(origin, direction);
        if (!hit) return {.color = Sky(direction)};

        const Vec color = hit->surface->Value(SurfaceChannel::BaseColor);
        const double mirror = hit->surface->Value(SurfaceChannel::Reflectivity).x;
        Sample sample =
            mirror > 0 ? Reflect(*hit, direction, random) : Sample{Light(*hit, random), hit->normal, hit->point};
        sample.color =
            mirror > 0 ? Mix(color, sample.color, Fresnel(mirror, -direction.y)) : Times(color, sample.color);
        const Vec haze = Sky(Normalized({direction.x, 0.3, direction.z}));
        sample.color = Mix(haze, sample.color, std::exp(-hit->distance / kHazeDistance));
        return sample;
    }

private:
    static double Fresnel(double facing, double cosine) { return facing + (1 - facing) * std::pow(1 - cosine, 5); }

    std::optional<Hit> Cast(Vec origin, Vec direction) const {
        double from[3], along[3];
        origin.Store(from);
        (direction * kRayLength).Store(along);
        std::optional<Hit> nearest;
        for (const Target& target : targets_) {
            SpatialQueryHit hit;
            if (!target.MayBeHit(origin, direction) || !service_.castRay(nullptr, target.item.id, from, along, &hit))
                continue;
            if (!nearest || hit.distance < nearest->distance) nearest = target.Describe(hit, direction);
        }
        return nearest;
    }

    Vec Sky(Vec direction) const {
        return Dot(direction, toSun_) < kCosineBesideDisc ? sky_.Radiance(direction) : Vec{};
    }

    /// The sun, and one direction of the sky or of what hides it.
    Vec Light(const Hit& hit, Random& random) const {
        const Vec origin = hit.point + hit.normal * kSurfaceLift;
        const double facing = Dot(hit.normal, toSun_);
        const Vec direct = facing > 0 && !Cast(origin, toSun_) ? sunlight_ * facing : Vec{};
        const Vec direction = Normalized(hit.normal + OnUnitSphere(random));
        const std::optional<Hit> blocker = Cast(origin, direction);
        return direct +
               (blocker ? Times(blocker->surface->Value(SurfaceChannel::BaseColor), sunlight_) * 0.2 : Sky(direction));
    }

    /// Off level water with a faint swell.
    Sample Reflect(const Hit& hit, Vec direction, Random& random) const {
        const double swell = std::sin(hit.point.z * 1.3 + 2 * std::sin(hit.point.x * 0.21 + hit.point.z * 0.37));
        const double tilt = 0.004 * swell + 0.004 * (random.Next() - 0.5);
        const Vec mirrored = Normalized({direction.x, std::abs(tilt - direction.y), direction.z});
        return Trace(hit.point + hit.normal * kSurfaceLift, mirrored, random);
    }

    const QZSpatialQueryFuncs& service_ = *FindService<QZSpatialQueryFuncs>();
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
        Random random{x, y};
        PathTracer::Sample sum;
        for (int i = 0; i < kSamples; ++i) {
            const auto [row, column] = std::div(i, kSamplesPerSide);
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

    constexpr int kStrips = 10;
    std::printf("rendering on %d threads ", Scene().threadCount);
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
