#include "raycast/crossings.h"

namespace satchel::raycast {
namespace {

/// Far more than any scene has along one line.
constexpr int kMaxCasts = 1 << 16;

struct Passed {
    Crossing crossing;
    double uncertainty;
};

bool IsRepeat(const Crossing& found, const Passed& passed, Vec3d direction) {
    const Crossing& last = passed.crossing;
    const Vec3d advance = found.point - last.point;
    if (Dot(advance, direction) <= 0) return true;
    if (found.item != last.item || found.polygon != last.polygon) return false;
    // A line meets a triangle once, but it can meet a folded polygon twice.
    return (found.triangle && found.triangle == last.triangle) || Length(advance) <= passed.uncertainty;
}

}  // namespace

bool CrossesOddly(Vec3d origin, Vec3d direction, double step, const FindCrossing& find, RepeatSlack slack) {
    if (direction == Vec3d{}) return false;

    bool odd = false;
    std::optional<Passed> passed;
    double stride = step;
    for (int casts = 0; casts < kMaxCasts && IsFinite(origin); ++casts) {
        const std::optional<Crossing> found = find(origin);
        if (!found) break;
        if (passed && IsRepeat(*found, *passed, direction)) {
            // The step was lost to rounding, or fell short of the surface.
            stride *= 2;
        } else {
            odd ^= found->counts;
            passed = {*found, slack(origin, found->point)};
            stride = step;
        }
        origin = found->point + stride * direction;
    }
    return odd;
}

}  // namespace satchel::raycast
