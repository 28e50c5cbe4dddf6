/*
 * Converts between heading, pitch and bank angles and frames of row vectors, and picks among the
 * angles that mean one rotation. Combining two rotations goes through matrices and back, which
 * loses whole turns and leaves pitch within a quarter turn of level. The functions that take a
 * reference then choose the equivalent angles closest to it.
 */
#include "instancer/rotation.h"

#include <cmath>

#include "support/numbers.h"

namespace satchel::instancer {
namespace {

/// Unlike `std::atan2`, it does not tell the two zeros of x apart.
double SafeAtan2(double y, double x) {
    if (x != 0) return std::atan2(y, x);
    return y == 0 ? 0 : std::copysign(kPi / 2, y);
}

double Wrapped(double angle, double reference) {
    constexpr double kAlmostOne = 0.9999998807907104;
    // Shrinking the reference a little settles ties toward zero: against a reference of pi, an
    // angle of 2 pi counts as just over half a turn away and becomes 0, while 0 stays.
    const double difference = angle - reference * kAlmostOne;
    const double excess = std::abs(difference) - kPi;
    if (!(excess > 0)) return angle;
    return angle - std::copysign(std::ceil(excess / (2 * kPi)) * (2 * kPi), difference);
}

}  // namespace

Matrix3 Inverse(const Matrix3& m) {
    // The cross products are the columns of the inverse times the determinant, so `row` gathers
    // one component of each.
    const Vec3d x = Cross(m.up, m.forward);
    const Vec3d y = Cross(m.forward, m.right);
    const Vec3d z = Cross(m.right, m.up);
    const double determinant = Dot(m.right, x);
    if (determinant == 0) return {};
    const auto row = [&](int axis) { return Vec3d{x[axis], y[axis], z[axis]} / determinant; };
    return {row(0), row(1), row(2)};
}

Matrix3 HpbMatrix(Vec3d rotation) {
    const double sh = std::sin(rotation.x), ch = std::cos(rotation.x);
    const double sp = std::sin(rotation.y), cp = std::cos(rotation.y);
    const double sb = std::sin(rotation.z), cb = std::cos(rotation.z);
    // Bank applies first, then pitch, then heading.
    return {{ch * cb + sh * sp * sb, cp * sb, ch * sp * sb - sh * cb},
            {sh * sp * cb - ch * sb, cp * cb, ch * sp * cb + sh * sb},
            {sh * cp, -sp, ch * cp}};
}

Vec3d HeadingPitchFromDirection(Vec3d direction) {
    const auto [x, y, z] = direction;
    return {SafeAtan2(x, z), -SafeAtan2(y, std::sqrt(x * x + z * z)), 0};
}

Vec3d HpbFromMatrix(const Matrix3& m) {
    Vec3d rotation = HeadingPitchFromDirection(m.forward);
    const Matrix3 level = HpbMatrix(rotation);
    // Measures the up row against the same frame without bank. The right row of `m` is not read,
    // so mirroring goes unnoticed.
    rotation.z = SafeAtan2(-Dot(level.right, m.up), Dot(level.up, m.up));
    return rotation;
}

Vec3d RotateHpb(Vec3d rotation, const Matrix3& frame, bool frameFirst) {
    const Matrix3 turn = HpbMatrix(rotation);
    return HpbFromMatrix(frameFirst ? frame * turn : turn * frame);
}

Vec3d WrapEulerToReference(Vec3d rotation, Vec3d reference) {
    return {Wrapped(rotation.x, reference.x), Wrapped(rotation.y, reference.y), Wrapped(rotation.z, reference.z)};
}

Vec3d NearestEulerSolution(Vec3d rotation, Vec3d reference) {
    const auto distance = [reference](Vec3d candidate) { return Dot(candidate - reference, candidate - reference); };
    Vec3d nearest = WrapEulerToReference(rotation, reference);
    for (const double heading : {kPi, -kPi}) {
        for (const double bank : {kPi, -kPi}) {
            // Half a turn more of heading and bank, with pitch mirrored, is the same rotation:
            // (pi, 3, pi) against a reference of 0 becomes (0, 0.14, 0).
            const Vec3d flipped =
                WrapEulerToReference({rotation.x + heading, kPi - rotation.y, rotation.z + bank}, reference);
            if (distance(flipped) < distance(nearest)) nearest = flipped;
        }
    }
    return nearest;
}

}  // namespace satchel::instancer
