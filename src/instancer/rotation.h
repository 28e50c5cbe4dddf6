#pragma once

#include "support/vector.h"

// A rotation is a vector of heading, pitch and bank in radians.
namespace satchel::instancer {

/// A frame, by its rows. Vectors are rows too: `v * m` carries `v` by the frame, and `a * b` applies `a` first.
struct Matrix3 {
    friend constexpr Vec3d operator*(Vec3d v, const Matrix3& m) { return m.right * v.x + m.up * v.y + m.forward * v.z; }
    /// The vector as a column, which for a rotation undoes `v * m`.
    friend constexpr Vec3d operator*(const Matrix3& m, Vec3d v) {
        return {Dot(m.right, v), Dot(m.up, v), Dot(m.forward, v)};
    }
    friend constexpr Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
        return {a.right * b, a.up * b, a.forward * b};
    }

    constexpr Vec3d operator[](int row) const { return row == 0 ? right : row == 1 ? up : forward; }

    Vec3d right, up, forward;
};

inline constexpr Matrix3 kIdentityFrame{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

inline Matrix3 NormalizedRows(const Matrix3& m) {
    return {Normalized(m.right), Normalized(m.up), Normalized(m.forward)};
}

/// All zero for a singular matrix.
Matrix3 Inverse(const Matrix3& m);

Matrix3 HpbMatrix(Vec3d rotation);
/// The rotation, without bank, that turns the forward axis into the direction.
Vec3d HeadingPitchFromDirection(Vec3d direction);
Vec3d HpbFromMatrix(const Matrix3& m);
/// The rotation within the frame or, with `frameFirst`, the frame turned by the rotation.
Vec3d RotateHpb(Vec3d rotation, const Matrix3& frame, bool frameFirst);

/// Moves each angle by whole turns to within half a turn of the reference.
Vec3d WrapEulerToReference(Vec3d rotation, Vec3d reference);
/// Of all the angles that mean the same rotation, those nearest to the reference.
Vec3d NearestEulerSolution(Vec3d rotation, Vec3d reference);

}  // namespace satchel::instancer
