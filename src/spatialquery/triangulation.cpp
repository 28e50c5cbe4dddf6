#include "spatialquery/triangulation.h"

#include <utility>

namespace satchel::spatialquery {
namespace {

/// Above this many corners, an outline that is seen edge-on costs too much to be worth a try.
constexpr std::size_t kFewCorners = 32;
constexpr double kEdgeOn = 1e-3;

/// The share of a polygon's area that the rounding of its corners may turn inside out.
constexpr double kSliverShare = 1e-6;

std::size_t AxisOfLeast(Vec3d v) {
    const std::size_t axis = v.x > v.y ? 1 : 0;
    return v.z < v[axis] ? 2 : axis;
}

std::size_t ThinnestAxis(std::span<const Vec3d> corners) {
    Vec3d min = corners[0];
    Vec3d max = min;
    for (const Vec3d corner : corners) {
        min = Min(min, corner);
        max = Max(max, corner);
    }
    return AxisOfLeast(max - min);
}

std::size_t FacingAxis(Vec3d area) { return AxisOfLeast(Min(area, -area)); }

/// Normal to the triangle, and twice as long as its area.
Vec3d AreaVector(Vec3d a, Vec3d b, Vec3d c) { return Cross(b - a, c - a); }

Vec3d AreaVector(std::span<const Vec3d> corners) {
    Vec3d area;
    for (std::size_t i = 2; i < corners.size(); ++i) area += AreaVector(corners[0], corners[i - 1], corners[i]);
    return area;
}

/// Signed areas always add up to the polygon's, so triangles that all face one way cover it and nothing else.
bool CoversExactly(std::span<const CornerTriple> triples, std::span<const Vec3d> corners, Vec3d area) {
    double total = 0;
    for (const auto [a, b, c] : triples) total += std::abs(Dot(AreaVector(corners[a], corners[b], corners[c]), area));
    return total <= Dot(area, area) * (1 + kSliverShare);
}

}  // namespace

void EarClipTriangulator::ClipAlong(std::size_t axis, std::span<const Vec3d> corners, Touching touching,
                                    std::vector<CornerTriple>& triples) {
    const std::size_t x = axis == 0 ? 1 : 0;
    const std::size_t y = axis == 2 ? 1 : 2;
    double clockwiseArea = 0;
    Vec3d previous = corners.back();
    outline_.clear();
    for (const Vec3d corner : corners) {
        outline_.push_back({corner[x], corner[y]});
        clockwiseArea += (previous[x] + corner[x]) * (previous[y] - corner[y]);
        previous = corner;
    }
    if (clockwiseArea < 0) {
        for (Point2& point : outline_) std::swap(point.x, point.y);
    }
    clipper_.Clip(outline_, touching, triples);
}

std::span<const CornerTriple> EarClipTriangulator::Triangulate(std::span<const Vec3d> corners) {
    static constexpr CornerTriple kTriangle[] = {{0, 1, 2}};
    if (corners.size() < 3) return {};
    if (corners.size() == 3) return kTriangle;

    const Vec3d area = AreaVector(corners);
    const std::size_t thinnest = ThinnestAxis(corners);
    const bool hopeless = corners.size() > kFewCorners && std::abs(area[thinnest]) < kEdgeOn * Length(area);
    ClipAlong(hopeless ? FacingAxis(area) : thinnest, corners, Touching::Allowed, triples_);
    if (CoversExactly(triples_, corners, area)) return triples_;

    // A low slanting wall is edge-on along its thinnest axis, and a diagonal through a corner can pinch an outline.
    ClipAlong(FacingAxis(area), corners, Touching::Refused, secondTry_);
    return CoversExactly(secondTry_, corners, area) ? secondTry_ : triples_;
}

}  // namespace satchel::spatialquery
