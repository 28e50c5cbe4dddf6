#include "raycast/crossings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace satchel::raycast {
namespace {

/// Far more than any scene has along one line.
constexpr int kMaxCasts = 1 << 16;

/// Float rounding at coordinates of this size, at which a renderer or the spatial query service may hold positions,
/// with room for grazing rays, along which it moves a point the furthest.
double RoundingSlack(Vec3d origin, Vec3d point) {
    constexpr double kSteps = 8;
    const auto magnitude = [](Vec3d v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); };
    return kSteps * std::numeric_limits<float>::epsilon() * std::max(magnitude(origin), magnitude(point));
}

/// How far single precision may put a point from its surface along a grazing ray, as a share of the numbers involved.
/// It is generous, and so it holds only for the polygon crossed last, where the finder names it.
double PolygonSlack(Vec3d origin, Vec3d point) {
    constexpr double kRelativeError = 1e-5;
    return kRelativeError * (Length(origin) + Length(point));
}

/// A crossing, and the origin of the search that found it.
struct Sighting {
    Crossing crossing;
    Vec3d from;
};

/// The sine of the angle at which the ray meets the face of a crossing, or 1 where the finder tells no normal. Rounding
/// that moves a point across the face moves the crossing along the ray by its inverse times as much.
double Steepness(const Crossing& crossing, Vec3d direction) {
    return crossing.normal ? std::abs(Dot(*crossing.normal, Normalized(direction))) : 1;
}

/// A finder rounds at the size of its numbers, so a search from far away places its crossing only as exactly as the
/// origin's coordinates allow, and a slack that large can swallow a whole object. Such a crossing is asked for again
/// from just before it, by that slack, where the numbers are near the crossing's own size: they exceed it by less than
/// a thousandth of the far origin's, which is no matter from any distance at which a ray in single precision can still
/// aim at the object. Where the ray meets the face at a shallow angle, the look goes back further, so as to stay a
/// quarter of the slack off the face: the slack is 16 float steps at the crossing's size at least, and the nearer
/// origin's own rounding must not carry it across. The look back never reaches a crossing already passed: it only comes
/// into play where the search origin's coordinates are twice the crossing's, and so lie more than half their own size
/// behind, far beyond the look back. Where the nearer look finds nothing, the far answer stands.
std::optional<Sighting> FindClosely(Vec3d origin, Vec3d direction, double step, const FindCrossing& find) {
    const std::optional<Crossing> found = find(origin);
    if (!found) return std::nullopt;

    const Vec3d point = found->point;
    const double slack = RoundingSlack(origin, point), length = Length(direction);
    // Crossings nearer together than the step are passed over anyway.
    if (slack <= std::max(2 * RoundingSlack(point, point), step * length)) return Sighting{*found, origin};
    // Along a ray that runs nearly in the face's plane, the look back would reach too far.
    constexpr double kGrazing = 1e-3;
    const double across = std::clamp(4 * Steepness(*found, direction), kGrazing, 1.0);
    const Vec3d closer = point - (slack / (length * across)) * direction;
    const std::optional<Crossing> again = find(closer);
    return again ? Sighting{*again, closer} : Sighting{*found, origin};
}

struct Passed {
    Crossing crossing;
    double rounding;
    double polygonSlack;
};

/// Whether rounding may have carried the search back across the face of a crossing found after the last one, where the
/// finder tells the normals of both. Along a ray that meets that face at an angle θ, rounding across it moves the
/// crossing 1/sin θ times as far as the rounding itself, on the face that was crossed last as at the edge of its
/// neighbour, and however small θ is: a search that crept along the face would count it again and again. Such a
/// crossing goes the way of the last: one that goes the other way is another surface.
bool MayBeRoundedBack(const Crossing& found, const Crossing& last, Vec3d direction, double rounding) {
    if (!found.normal || !last.normal) return false;
    const bool sameWay = (Dot(*found.normal, direction) < 0) == (Dot(*last.normal, direction) < 0);
    return sameWay && Length(found.point - last.point) * Steepness(found, direction) <= rounding;
}

bool IsRepeat(const Crossing& found, const Passed& passed, Vec3d direction, const SameWay& sameWay) {
    const Crossing& last = passed.crossing;
    const Vec3d advance = found.point - last.point;
    if (Dot(advance, direction) <= 0) return true;
    if (found.item != last.item) return false;
    const double apart = Length(advance);
    // Rounding can bring the search back to the surface it left, at an edge onto the polygon beside. The two sides of
    // a wall thinner than that are as near, but a line passes through them the opposite ways.
    if (apart <= passed.rounding) return found.polygon == last.polygon || !sameWay || sameWay(found, last);
    if (found.polygon && found.polygon == last.polygon) {
        // A line meets a triangle once, but it can meet a folded polygon twice, whose one normal is that of neither
        // triangle.
        return (found.triangle && found.triangle == last.triangle) || apart <= passed.polygonSlack;
    }
    return MayBeRoundedBack(found, last, direction, passed.rounding);
}

}  // namespace

bool CrossesOddly(Vec3d origin, Vec3d direction, double step, const FindCrossing& find, const SameWay& sameWay) {
    if (direction == Vec3d{}) return false;

    bool odd = false;
    std::optional<Passed> passed;
    double stride = step;
    for (int casts = 0; casts < kMaxCasts && IsFinite(origin); ++casts) {
        const std::optional<Sighting> sighting = FindClosely(origin, direction, step, find);
        if (!sighting) break;
        const Crossing& found = sighting->crossing;
        if (passed && IsRepeat(found, *passed, direction, sameWay)) {
            // The step was lost to rounding, or fell short of the surface. It starts again from where the surface was
            // crossed, so as not to creep along it.
            stride *= 2;
        } else {
            odd ^= found.counts;
            passed = {found, RoundingSlack(sighting->from, found.point), PolygonSlack(sighting->from, found.point)};
            stride = step;
        }
        origin = passed->crossing.point + stride * direction;
    }
    return odd;
}

}  // namespace satchel::raycast
