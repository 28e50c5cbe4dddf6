/*
 * Gives colors and parameter values one small three-component type, in float or double. The
 * compound assignments are built on the plain operators, `Length` on `Dot`, and `Normalized` on
 * `Length`, so a change to the rounding in `Dot` reaches all of these. Conversions between
 * precisions are explicit, through `From` and `As`.
 */
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace satchel {

/// Every operation works in the precision of `T` and sums from x to z.
template <class T>
struct Vec3 {
    T x{}, y{}, z{};

    /// From the three values of a host array, of either precision.
    template <class U>
    static constexpr Vec3 From(const U* values) {
        return {static_cast<T>(values[0]), static_cast<T>(values[1]), static_cast<T>(values[2])};
    }
    static constexpr Vec3 All(T value) { return {value, value, value}; }

    constexpr void Store(T* values) const {
        values[0] = x;
        values[1] = y;
        values[2] = z;
    }
    constexpr std::array<T, 3> Array() const { return {x, y, z}; }
    template <class U>
    constexpr Vec3<U> As() const {
        return {static_cast<U>(x), static_cast<U>(y), static_cast<U>(z)};
    }

    // The index is not checked: an axis other than 0 or 1 means z.
    constexpr T& operator[](std::size_t axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr T operator[](std::size_t axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Vec3& operator+=(Vec3 v) { return *this = *this + v; }
    constexpr Vec3& operator-=(Vec3 v) { return *this = *this - v; }
    constexpr Vec3& operator*=(T s) { return *this = *this * s; }

    // The comparison is exact: 0 equals -0, and a vector that holds a NaN differs even from
    // itself.
    friend constexpr bool operator==(Vec3, Vec3) = default;
    friend constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    /// Component by component.
    friend constexpr Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr Vec3 operator*(Vec3 v, T s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vec3 operator*(T s, Vec3 v) { return v * s; }
    friend constexpr Vec3 operator/(Vec3 v, T s) { return {v.x / s, v.y / s, v.z / s}; }
};

using Vec3f = Vec3<float>;
using Vec3d = Vec3<double>;

template <class T>
constexpr T Dot(Vec3<T> a, Vec3<T> b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The order of the arguments sets the sign: x cross y, {1, 0, 0} and {0, 1, 0}, gives {0, 0, 1},
// and swapping them gives -1 in z.
template <class T>
constexpr Vec3<T> Cross(Vec3<T> a, Vec3<T> b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <class T>
T Length(Vec3<T> v) {
    // The squares are formed in `T`, so a float component of 1e20 already makes the length
    // infinite.
    return std::sqrt(Dot(v, v));
}

template <class T>
bool IsFinite(Vec3<T> v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The zero vector when `v` has no length.
template <class T>
Vec3<T> Normalized(Vec3<T> v) {
    const T length = Length(v);
    // The test is also false for a NaN length, so a vector with a NaN component becomes zero
    // instead of passing the NaN on.
    return length > 0 ? v / length : Vec3<T>{};
}

/// Component by component. A NaN in `b` leaves `a` as it is.
template <class T>
constexpr Vec3<T> Min(Vec3<T> a, Vec3<T> b) {
    return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
}

// Treats NaN as `Min` does: the comparison fails and the component of `a` stays, even when that
// one is the NaN.
template <class T>
constexpr Vec3<T> Max(Vec3<T> a, Vec3<T> b) {
    return {b.x > a.x ? b.x : a.x, b.y > a.y ? b.y : a.y, b.z > a.z ? b.z : a.z};
}

}  // namespace satchel
