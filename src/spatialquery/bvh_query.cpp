#include <algorithm>
#include <limits>

#include "spatialquery/bvh.h"

namespace satchel::spatialquery {
namespace {

/// Keeps a ray along an axis off the edges of a regular grid. Results depend on it, so it stays as it is.
constexpr Vec3f kDirectionOffset = Vec3f::All(1e-5F);

constexpr float kEpsilon = std::numeric_limits<float>::min();
constexpr float kFar = std::numeric_limits<float>::max();

/// A box and the triangles in it round their distances differently. The box gets the benefit of the doubt.
constexpr float kBoxSlack = 1 + 0x1p-14F;

}  // namespace

/// One ray's way through the hierarchy: the nearer child first, and none that begins behind the best hit so far.
class ObjectBvh::Walk {
public:
    struct Hit {
        float t = kFar;
        float u = 0, v = 0;
        std::uint32_t triangle = 0;
    };

    Walk(const ObjectBvh& bvh, Ray ray) : bvh_{bvh}, ray_{ray} {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            slopes_[axis] = 1 / ray.direction[axis];
            entrySides_[axis] = std::signbit(ray.direction[axis]) ? BvhNode::kMax : BvhNode::kMin;
        }
    }

    /// Its `t` is `kFar` on a miss.
    Hit Nearest() {
        Pending pending[kMaxDepth];
        std::size_t count = 0;
        for (Subtree at = bvh_.root_;;) {
            if (at.triangleCount == Subtree::kNode) {
                const BvhNode& node = bvh_.nodes_[at.index];
                const Span left = RayBoxTest(node, 0);
                const Span right = RayBoxTest(node, 1);
                if (left && right) {
                    const bool leftFirst = left.entry <= right.entry;
                    pending[count++] = {node.children[leftFirst ? 1 : 0], std::max(left.entry, right.entry)};
                    at = node.children[leftFirst ? 0 : 1];
                    continue;
                }
                if (left || right) {
                    at = node.children[left ? 0 : 1];
                    continue;
                }
            } else {
                for (std::uint32_t i = 0; i < at.triangleCount; ++i) RayTriangleTest(at.index + i);
            }
            while (count > 0 && !Span{pending[count - 1].entry, best_.t}) --count;
            if (count == 0) return best_;
            at = pending[--count].subtree;
        }
    }

private:
    /// The part of the ray inside a box; false when there is none.
    struct Span {
        float entry, exit;

        explicit operator bool() const { return entry <= exit * kBoxSlack; }
    };

    struct Pending {
        Subtree subtree;
        float entry;
    };

    /// The slab test. A ray that runs within a plane of the box yields a NaN there, which `max` and `min` pass over.
    Span RayBoxTest(const BvhNode& node, std::size_t child) const {
        Span span{0, best_.t};
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const auto reach = [&](std::size_t side) {
                return (node.planes[axis][side][child] - ray_.origin[axis]) * slopes_[axis];
            };
            span = {std::max(span.entry, reach(entrySides_[axis])), std::min(span.exit, reach(1 - entrySides_[axis]))};
        }
        return span;
    }

    /// The double-sided test of Möller and Trumbore.
    void RayTriangleTest(std::uint32_t index) {
        const auto& [corner, edge1, edge2] = bvh_.triangles_[index];
        const Vec3f p = Cross(ray_.direction, edge2);
        const float determinant = Dot(edge1, p);
        if (std::abs(determinant) < kEpsilon) return;

        const Vec3f s = ray_.origin - corner;
        const float u = Dot(s, p) / determinant;
        if (!(-kEpsilon < u && u < 1)) return;

        const Vec3f q = Cross(s, edge1);
        const float v = Dot(ray_.direction, q) / determinant;
        if (!(-kEpsilon < v && u + v < 1)) return;

        const float t = Dot(edge2, q) / determinant;
        if (t >= -kEpsilon && (t < best_.t || (t == best_.t && index < best_.triangle))) best_ = {t, u, v, index};
    }

    const ObjectBvh& bvh_;
    Ray ray_;
    float slopes_[3]{};
    std::size_t entrySides_[3]{};
    Hit best_;
};

std::optional<BvhHit> ObjectBvh::BvhRayQuery(Ray ray) const {
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction)) return std::nullopt;
    const auto [t, u, v, triangle] = Walk{*this, {ray.origin, ray.direction + kDirectionOffset}}.Nearest();
    if (t == kFar) return std::nullopt;

    // The point lies on the caller's ray, not on the one that was traced.
    const TriangleSource& source = sources_[triangle];
    return BvhHit{ray.origin + t * ray.direction, source.polygon, source.corners, {1 - u - v, u, v}};
}

}  // namespace satchel::spatialquery
