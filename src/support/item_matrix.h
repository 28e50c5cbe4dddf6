#pragma once

#include <limits>
#include <type_traits>

#include "support/items.h"
#include "support/vector.h"

namespace satchel {

/// Acts on column vectors, with the translation in the fourth column. The identity unless it is given values.
template <class T>
struct Matrix4 {
    T rows[4][4]{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    Vec3<T> Direction(Vec3<T> v) const { return {Linear(0, v), Linear(1, v), Linear(2, v)}; }

    /// The zero vector for a point that maps to infinity, as every point does under the zero matrix.
    Vec3<T> Point(Vec3<T> p) const {
        const T w = Linear(3, p) + rows[3][3];
        return w != 0 ? (Direction(p) + Vec3<T>{rows[0][3], rows[1][3], rows[2][3]}) / w : Vec3<T>{};
    }

private:
    T Linear(std::size_t row, Vec3<T> v) const { return Dot(Vec3<T>::From(rows[row]), v); }
};

/// From the item's own space to the world.
template <class T>
Matrix4<T> ItemMatrixAtTime(const ItemInfo& info, QZItemID item, double time) {
    constexpr ItemParam kColumns[] = {ItemParam::Right, ItemParam::Up, ItemParam::Forward, ItemParam::WorldPosition};
    Matrix4<T> matrix;
    for (std::size_t column = 0; column < 4; ++column) {
        const Vec3d vector = ItemVector(info, item, kColumns[column], time);
        for (std::size_t row = 0; row < 3; ++row) matrix.rows[row][column] = static_cast<T>(vector[row]);
    }
    return matrix;
}

/// By cofactors: the 2x2 minors in the precision of `T`, the rest in double. The zero matrix for a singular one.
template <class T>
Matrix4<T> Inverse(const Matrix4<T>& matrix) {
    const auto& m = matrix.rows;
    const auto minorAt = [&](std::size_t row, std::size_t a, std::size_t b) -> double {
        return m[row][a] * m[row + 1][b] - m[row + 1][a] * m[row][b];
    };
    const double determinant = minorAt(0, 0, 1) * minorAt(2, 2, 3) - minorAt(0, 0, 2) * minorAt(2, 1, 3) +
                               minorAt(0, 0, 3) * minorAt(2, 1, 2) + minorAt(0, 1, 2) * minorAt(2, 0, 3) -
                               minorAt(0, 1, 3) * minorAt(2, 0, 2) + minorAt(0, 2, 3) * minorAt(2, 0, 1);
    if (!(std::abs(determinant) > std::numeric_limits<T>::min())) return {{}};

    constexpr std::size_t kOtherColumns[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    Matrix4<T> inverse;
    for (std::size_t row = 0; row < 4; ++row) {
        // A cofactor is expanded along the other row of its own pair, over the minors of the opposite pair.
        const T* const along = m[row ^ 1];
        const std::size_t pair = row < 2 ? 2 : 0;
        for (std::size_t column = 0; column < 4; ++column) {
            const auto [a, b, c] = kOtherColumns[column];
            const double expansion =
                along[a] * minorAt(pair, b, c) - along[b] * minorAt(pair, a, c) + along[c] * minorAt(pair, a, b);
            const double cofactor = (row + column) % 2 == 0 ? expansion : -expansion;
            inverse.rows[column][row] =
                static_cast<T>(std::is_same_v<T, double> ? cofactor / determinant : cofactor * (1 / determinant));
        }
    }
    return inverse;
}

}  // namespace satchel
