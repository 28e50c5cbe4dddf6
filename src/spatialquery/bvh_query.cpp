#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "spatialquery/bvh.h"
#include "support/vector.h"

namespace satchel::spatialquery {
namespace {

/// Keeps a ray along an axis off the edges of a regular grid. Results depend on it, so it stays as it is.
constexpr Vec3f kDirectionOffset = Vec3f::All(1e-5F);

constexpr float kEpsilon = std::numeric_limits<float>::min();
constexpr float kFar = std::numeric_limits<float>::max();

/// A box and the triangles in it round their distances differently. The box gets the benefit of the doubt.
constexpr float kBoxSlack = 1 + 0x1p-14F;

}  // namespace

/// One ray's way through the hierarchy: the nearest child first, and none that begins behind the best hit so far.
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
        Pending stack[kMaxDepth * (kWidth - 1) + 1];
        Pending* top = stack;
        for (*top++ = {bvh_.root_, 0}; top != stack;) {
            const auto [subtree, entry] = *--top;
            if (entry > best_.t * kBoxSlack) continue;
            if (subtree.IsNode()) {
                top = PushChildren(bvh_.nodes_[subtree.index], top);
            } else {
                for (std::uint32_t i = 0; i < subtree.triangleCount; ++i) RayTriangleTest(subtree.index + i);
            }
        }
        return best_;
    }

private:
    struct Pending {
        Subtree subtree;
        float entry;
    };

    struct BoxHits {
        Lanes entry;
        unsigned mask;  ///< A bit for each child whose box the ray meets.
    };

    /// Pushes those that the ray meets, the nearest last, and answers the new top of the stack.
    Pending* PushChildren(const BvhNode& node, Pending* const bottom) const {
        const BoxHits hits = RayBoxTest(node);
        Pending* top = bottom;
        for (unsigned mask = hits.mask; mask != 0; mask &= mask - 1) {
            const int lane = std::countr_zero(mask);
            const Pending child{node.children[lane], hits.entry[lane]};
            Prefetch(child.subtree);
            Pending* place = top++;
            for (; place != bottom && place[-1].entry < child.entry; --place) *place = place[-1];
            *place = child;
        }
        return top;
    }

    /// On a large mesh, most of a walk is spent waiting for memory.
    [[gnu::always_inline]] void Prefetch(Subtree subtree) const {
        if (subtree.IsNode()) {
            __builtin_prefetch(bvh_.nodes_[subtree.index].planes);
            __builtin_prefetch(bvh_.nodes_[subtree.index].children);
        } else {
            __builtin_prefetch(bvh_.triangles_.data() + subtree.index);
        }
    }

    /// The slab test. A ray that runs within a plane of a box yields a NaN there, which the comparisons pass over.
    BoxHits RayBoxTest(const BvhNode& node) const {
        Lanes entry{};
        Lanes exit = entry + best_.t;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const Lanes in = (node.planes[axis][entrySides_[axis]] - ray_.origin[axis]) * slopes_[axis];
            const Lanes out = (node.planes[axis][1 - entrySides_[axis]] - ray_.origin[axis]) * slopes_[axis];
            entry = in > entry ? in : entry;
            exit = out < exit ? out : exit;
        }
        const auto met = entry <= exit * kBoxSlack;
        return {entry, static_cast<unsigned>((met[0] & 1) | (met[1] & 2) | (met[2] & 4) | (met[3] & 8))};
    }

    /// The double-sided test of Möller and Trumbore.
    void RayTriangleTest(std::uint32_t index) {
        const auto& [corner, edge1, edge2, corners, polygon] = bvh_.triangles_[index];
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
    const Triangle& hit = triangles_[triangle];
    return BvhHit{ray.origin + t * ray.direction, hit.polygon, hit.corners, {1 - u - v, u, v}};
}

}  // namespace satchel::spatialquery
