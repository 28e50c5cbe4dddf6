#pragma once

#include <array>
#include <cmath>

namespace standin {

/// The host's own arithmetic. It shares nothing with the module's, so that tests can hold one against the other.
struct Vec {
    double x = 0, y = 0, z = 0;

    template <class T>
    static Vec From(const T* values) {
        return {values[0], values[1], values[2]};
    }
    template <class T>
    void Store(T* out) const {
        out[0] = static_cast<T>(x);
        out[1] = static_cast<T>(y);
        out[2] = static_cast<T>(z);
    }

    friend bool operator==(Vec, Vec) = default;
    friend Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec operator*(Vec v, double s) { return {v.x * s, v.y * s, v.z * s}; }
};

inline double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Length(Vec v) { return std::sqrt(Dot(v, v)); }
inline Vec Normalized(Vec v) { return Length(v) > 0 ? v * (1 / Length(v)) : Vec{}; }

/// Rows are the right, up and forward axes, and vectors are rows too: `v * m` carries `v` by the frame `m`.
using Matrix = std::array<Vec, 3>;

inline constexpr Matrix kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

inline Vec operator*(Vec v, const Matrix& m) { return m[0] * v.x + m[1] * v.y + m[2] * v.z; }
inline Matrix operator*(const Matrix& a, const Matrix& b) { return {a[0] * b, a[1] * b, a[2] * b}; }

inline Matrix Transposed(const Matrix& m) {
    return {{{m[0].x, m[1].x, m[2].x}, {m[0].y, m[1].y, m[2].y}, {m[0].z, m[1].z, m[2].z}}};
}

/// All zero for a singular matrix.
inline Matrix Inverse(const Matrix& m) {
    const double determinant = Dot(m[0], Cross(m[1], m[2]));
    if (determinant == 0) return {};
    const double scale = 1 / determinant;
    return Transposed({Cross(m[1], m[2]) * scale, Cross(m[2], m[0]) * scale, Cross(m[0], m[1]) * scale});
}

/// Bank about z, then pitch about x, then heading about y.
inline Matrix RotationMatrix(Vec headingPitchBank) {
    const auto [h, p, b] = headingPitchBank;
    const Matrix bank{{{std::cos(b), std::sin(b), 0}, {-std::sin(b), std::cos(b), 0}, {0, 0, 1}}};
    const Matrix pitch{{{1, 0, 0}, {0, std::cos(p), std::sin(p)}, {0, -std::sin(p), std::cos(p)}}};
    const Matrix heading{{{std::cos(h), 0, -std::sin(h)}, {0, 1, 0}, {std::sin(h), 0, std::cos(h)}}};
    return bank * pitch * heading;
}

/// Where an item is in the world.
struct Placement {
    Matrix axes = kIdentity;  ///< Scale included.
    Vec position;             ///< Of the pivot.
    Vec pivot;

    Vec PointToWorld(Vec point) const { return (point - pivot) * axes + position; }
    Vec NormalToWorld(Vec normal) const { return Normalized(normal * Transposed(Inverse(axes))); }
};

}  // namespace standin
