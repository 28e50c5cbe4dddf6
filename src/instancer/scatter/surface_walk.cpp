#include "instancer/scatter/surface_walk.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace satchel::instancer {
namespace {

constexpr int kMostPolygons = 64;
constexpr float kTiny = 6e-6F;

/// In radians. A lesser fold between two polygons counts as flat.
constexpr float kLeastFold = 0.001F;
/// The share of a move by which it goes on from beyond an edge, so as not to cross that edge again.
constexpr double kPastEdge = 0.001;

/// By the crossing number, seen along the axis nearest to the normal.
bool PointInSurfacePolygon(const SurfacePolygonRecord& polygon, Vec3f point) {
    const Vec3f n{std::abs(polygon.PolygonNormal.x), std::abs(polygon.PolygonNormal.y),
                  std::abs(polygon.PolygonNormal.z)};
    const bool facesX = n.x > n.y && n.x > n.z;
    const int u = facesX ? 1 : 0;
    const int v = facesX || n.y > n.z ? 2 : 1;

    bool inside = false;
    Vec3f from = polygon.BasePositions[polygon.VertexCount - 1];
    for (std::uint32_t vertex = 0; vertex < polygon.VertexCount; ++vertex) {
        const Vec3f to = polygon.BasePositions[vertex];
        if ((to[v] > point[v]) != (from[v] > point[v]) &&
            point[u] < (from[u] - to[u]) * (point[v] - to[v]) / (from[v] - to[v]) + to[u]) {
            inside = !inside;
        }
        from = to;
    }
    return inside;
}

bool IsTiny(Vec3f v) { return std::abs(v.x) < kTiny && std::abs(v.y) < kTiny && std::abs(v.z) < kTiny; }

/// How far along the move it passes the edge from `a` to `b`, if the lines come closest within both.
std::optional<float> EdgeCrossing(Vec3f a, Vec3f b, Vec3f start, Vec3f target) {
    const Vec3f edge = b - a;
    const Vec3f move = target - start;
    const Vec3f apart = a - start;
    const float moveSquared = Dot(move, move);
    const float along = Dot(edge, move);
    const float determinant = Dot(edge, edge) * moveSquared - along * along;
    if (IsTiny(move) || IsTiny(edge) || std::abs(determinant) < kTiny) return {};
    const float s = (along * Dot(apart, move) - Dot(edge, apart) * moveSquared) / determinant;
    const float t = (s * along + Dot(apart, move)) / moveSquared;
    return s > 0 && s < 1 && t > 0 && t < 1 ? std::optional{t} : std::nullopt;
}

struct Exit {
    const SurfacePolygonRecord* beyond;  ///< Null at a border.
    float along;                         ///< The share of the move.
};

/// The later of the first two edges that the move crosses.
std::optional<Exit> FindExit(const SurfacePolygonRecord& polygon, Vec3f start, Vec3f target) {
    std::optional<Exit> exit;
    for (std::uint32_t edge = 0; edge < polygon.VertexCount; ++edge) {
        const bool isLast = edge + 1 == polygon.VertexCount;
        const auto along = EdgeCrossing(polygon.BasePositions[isLast ? 0 : edge],
                                        polygon.BasePositions[isLast ? edge : edge + 1], start, target);
        if (!along) continue;
        const Exit crossing{polygon.EdgeNeighbours[edge], *along};
        if (exit) return crossing.along > exit->along ? crossing : *exit;
        exit = crossing;
    }
    return exit;
}

/// Turns the target about a point on the edge between two polygons (Rodrigues' formula). It turns against the fold,
/// not with it, and stored scenes rely on that.
Vec3f Fold(Vec3f target, Vec3f hinge, Vec3f fromNormal, Vec3f toNormal) {
    const float angle = std::acos(Dot(fromNormal, toNormal));
    if (!(angle >= kLeastFold)) return target;
    const Vec3f axis = Normalized(Cross(fromNormal, toNormal));
    const float cosine = std::cos(-angle);
    const float sine = std::sin(-angle);
    // Made as a matrix and then applied: stored scenes rely on that rounding.
    const Vec3f skew[3] = {{0, -axis.z, axis.y}, {axis.z, 0, -axis.x}, {-axis.y, axis.x, 0}};
    const Vec3f rest = target - hinge;
    Vec3f turned;
    for (std::size_t row = 0; row < 3; ++row) {
        Vec3f identity;
        identity[row] = 1;
        turned[row] = Dot(identity * cosine + skew[row] * sine + axis * axis[row] * (1 - cosine), rest);
    }
    return hinge + turned;
}

/// Where the move ends, which may be off the plane of its polygon.
SurfacePointRecord Walk(const SurfacePointRecord& origin, Vec3f displacement) {
    const SurfacePolygonRecord* polygon = origin.Polygon;
    Vec3f start = origin.Position;
    Vec3f target = start + displacement;
    // Each round enters two polygons, and folds the move at the first only.
    for (int entered = 0; !PointInSurfacePolygon(*polygon, target); entered += 2) {
        if (entered == kMostPolygons) return origin;
        const auto exit = FindExit(*polygon, start, target);
        if (!exit) break;
        if (!exit->beyond) return {origin.Position, polygon};
        target =
            Fold(target, start + (target - start) * exit->along, polygon->PolygonNormal, exit->beyond->PolygonNormal);
        polygon = exit->beyond;
        if (PointInSurfacePolygon(*polygon, target)) break;

        const auto next = FindExit(*polygon, start, target);
        if (!next) return {origin.Position, polygon};
        if (!next->beyond) continue;
        polygon = next->beyond;
        const Vec3d from = start.As<double>();
        start = (from + (target.As<double>() - from) * (next->along + kPastEdge)).As<float>();
    }
    return {target, polygon};
}

}  // namespace

void WalkSurfacePoint(SurfacePointRecord& point, Vec3f displacement) {
    if (!point.Polygon) return;
    point = Walk(point, displacement);
    const Vec3f normal = point.Polygon->PolygonNormal;
    const float offPlane = Dot(normal, point.Position) - Dot(normal, point.Polygon->BasePositions[0]);
    if (offPlane != 0) point.Position -= normal * offPlane;
}

}  // namespace satchel::instancer
