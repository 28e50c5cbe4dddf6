/*
 * Builds the hierarchy of an ObjectBvh from a mesh snapshot. Polygons become primitives with a box
 * and a centroid, and ranges of these are divided again and again into nodes of up to four
 * children. A single primitive ends the division: AddPolygon triangulates it and appends its
 * triangles, and a polygon with many triangles continues as a smaller hierarchy made by the same
 * code. Children are built from left to right, which gives the polygons' triangles the order that
 * settles ties between hits.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <vector>

#include "spatialquery/bvh.h"
#include "spatialquery/ear_clipper.h"
#include "spatialquery/snapshot.h"
#include "spatialquery/triangulation.h"
#include "support/vector.h"

namespace satchel::spatialquery {
namespace {

/// A polygon with more triangles gets a hierarchy of its own in place of a leaf.
constexpr std::size_t kMaxLeafTriangles = 4;

struct Box {
    // An empty box is inside out, so the first point added replaces both corners, and adding an
    // empty box to another changes nothing.
    Vec3f min = Vec3f::All(std::numeric_limits<float>::max());
    Vec3f max = -min;

    void Add(Vec3f point) { Add({point, point}); }
    void Add(const Box& box) {
        min = Min(min, box.min);
        max = Max(max, box.max);
    }
};

/// A polygon of the mesh, or a triangle of a large polygon.
struct BvhPrimitive {
    Box bounds;
    Vec3f centroid;
    // Into the mesh's polygons or into triangles_, depending on what the primitives stand for.
    std::uint32_t index;
};

using Primitives = std::span<BvhPrimitive>;

// There must be at least one point, as the centroid is the sum divided by their number.
BvhPrimitive MakePrimitive(const LMesh& mesh, std::span<const std::uint32_t> points, std::uint32_t index) {
    Box bounds;
    Vec3f sum;
    for (const std::uint32_t point : points) {
        bounds.Add(mesh.points[point]);
        sum += mesh.points[point];
    }
    return {bounds, sum * (1 / static_cast<float>(points.size())), index};
}

std::vector<BvhPrimitive> BuildBvhPrimitives(const LMesh& mesh) {
    const auto isFinite = [&](std::uint32_t point) { return IsFinite(mesh.points[point]); };
    std::vector<BvhPrimitive> primitives;
    primitives.reserve(mesh.polygons.size());
    for (std::uint32_t index = 0; index < mesh.polygons.size(); ++index) {
        const auto points = mesh.Corners(mesh.polygons[index]);
        // A polygon without corners needs its own test, because all_of holds for an empty range.
        if (points.empty() || !std::ranges::all_of(points, isFinite)) continue;
        primitives.push_back(MakePrimitive(mesh, points, index));
    }
    return primitives;
}

struct Split {
    float Vec3f::*axis;
    float value;
};

/// The middle of the longest side of the centroids' box.
Split ChooseBvhSplit(Primitives range) {
    Box centroids;
    for (const BvhPrimitive& primitive : range) centroids.Add(primitive.centroid);
    const Vec3f extent = centroids.max - centroids.min;
    // A tie for the longest side goes to y if y shares it, otherwise to z: extents of 2, 2, 1
    // choose y, and 2, 1, 2 choose z.
    const auto axis = extent.x > extent.y && extent.x > extent.z     ? &Vec3f::x
                      : extent.y >= extent.x && extent.y >= extent.z ? &Vec3f::y
                                                                     : &Vec3f::z;
    return {axis, centroids.min.*axis + extent.*axis * 0.5F};
}

/// These two move the primitives of the left child to the front, and answer how many they are.
std::size_t PartitionInSpace(Primitives range) {
    const Split split = ChooseBvhSplit(range);
    const auto isLeft = [split](const BvhPrimitive& primitive) {
        // The middle itself counts as left, so when all centroids coincide everything goes left
        // and nothing is divided. Divide has to notice that.
        return primitive.centroid.*split.axis <= split.value;
    };
    return std::partition(range.begin(), range.end(), isLeft) - range.begin();
}

// Puts the lower half of the indices in front without sorting fully. Five primitives give 2 and 3,
// and from two upwards neither side is empty, which is why this can always follow a failed split
// in space.
std::size_t PartitionByCount(Primitives range) {
    const std::ptrdiff_t half = std::ssize(range) / 2;
    std::ranges::nth_element(range, range.begin() + half, {}, &BvhPrimitive::index);
    return half;
}

}  // namespace

class ObjectBvh::Builder {
public:
    Builder(ObjectBvh& bvh, const LMesh& mesh) : bvh_{bvh}, mesh_{mesh} {}

    void Build() {
        std::vector<BvhPrimitive> primitives = BuildBvhPrimitives(mesh_);
        Reserve(primitives);
        const auto leaf = [this](std::uint32_t polygon, std::size_t depth) { return AddPolygon(polygon, depth); };
        bvh_.root_ = BuildBvhNode(primitives, 0, leaf).subtree;
    }

private:
    /// Halving by count ends within 32 levels among the polygons, and within 32 more among the triangles of one.
    static constexpr std::size_t kMaxSpatialDepth = kMaxDepth - 64;

    struct Built {
        Subtree subtree;
        Box bounds;
    };

    void Reserve(Primitives primitives) {
        std::size_t triangles = 0;
        std::size_t leaves = 0;
        for (const BvhPrimitive& primitive : primitives) {
            // A polygon of n corners makes n - 2 triangles. Raising the count to 2 first keeps the
            // unsigned subtraction from wrapping for a single corner.
            const std::size_t count = std::max(mesh_.polygons[primitive.index].cornerCount, 2U) - 2;
            triangles += count;
            // Six corners make 4 triangles and one leaf, but seven make 5 triangles, each of which
            // becomes a leaf.
            leaves += count > kMaxLeafTriangles ? count : 1;
        }
        // Only a node whose children are all leaves has fewer than four.
        bvh_.nodes_.reserve(leaves * 2 / 3);
        bvh_.triangles_.reserve(triangles);
    }

    /// The primitives of a node's children from left to right. The largest part is split until there are enough.
    static std::array<Primitives, kWidth> Divide(Primitives range, std::size_t depth) {
        std::array<Primitives, kWidth> parts{range};
        // While there are fewer parts than primitives, the largest holds at least two and can be
        // divided. If five are halved by count, the sizes go from 5 to 2, 3, then 2, 1, 2, then 1,
        // 1, 1, 2.
        for (std::size_t count = 1; count < std::min(kWidth, range.size()); ++count) {
            const auto largest = std::ranges::max_element(parts, {}, [](Primitives part) { return part.size(); });
            const Primitives whole = *largest;
            // Splits in space may take off just one primitive at a time, so from depth 128 on only
            // halving by count is used, which bounds the depth.
            std::size_t middle = depth < kMaxSpatialDepth ? PartitionInSpace(whole) : 0;
            if (middle == 0 || middle == whole.size()) middle = PartitionByCount(whole);
            // Makes room beside the divided part, so that the parts keep their order from left to
            // right. The last slot is still empty here, and nothing is lost.
            std::shift_right(largest, parts.end(), 1);
            largest[0] = whole.first(middle);
            largest[1] = whole.subspan(middle);
        }
        return parts;
    }

    template <class MakeLeaf>
    Built BuildBvhNode(Primitives range, std::size_t depth, const MakeLeaf& makeLeaf) {
        // The value returned has no triangles and an inside-out box, just what a node needs for a
        // child that it lacks.
        if (range.empty()) return {};
        if (range.size() == 1) return {makeLeaf(range[0].index, depth), range[0].bounds};

        // The index is the size before the node is appended, so a parent comes before its
        // descendants.
        Built built{{static_cast<std::uint32_t>(bvh_.nodes_.size()), Subtree::kNode}};
        bvh_.nodes_.emplace_back();
        const auto parts = Divide(range, depth);
        for (std::size_t lane = 0; lane < kWidth; ++lane) {
            const Built child = BuildBvhNode(parts[lane], depth + 1, makeLeaf);
            // Looked up again after each child, since building it appends to nodes_ and could move
            // the nodes, leaving an earlier reference dangling.
            BvhNode& node = bvh_.nodes_[built.subtree.index];
            node.children[lane] = child.subtree;
            for (std::size_t axis = 0; axis < 3; ++axis) {
                node.planes[axis][BvhNode::kMin][lane] = child.bounds.min[axis];
                node.planes[axis][BvhNode::kMax][lane] = child.bounds.max[axis];
            }
            built.bounds.Add(child.bounds);
        }
        return built;
    }

    // The depth is passed on to the hierarchy of a large polygon, so that its levels count towards
    // the same limit on the path from the root.
    Subtree AddPolygon(std::uint32_t index, std::size_t depth) {
        const LMesh::Polygon& polygon = mesh_.polygons[index];
        const auto points = mesh_.Corners(polygon);
        corners_.clear();
        for (const std::uint32_t point : points) corners_.push_back(mesh_.points[point].As<double>());
        const auto triples = triangulator_.Triangulate(corners_);

        const auto first = static_cast<std::uint32_t>(bvh_.triangles_.size());
        for (const CornerTriple& triple : triples) {
            // A triple numbers the corners within the polygon, and points turns these into points
            // of the mesh.
            const auto at = [&](std::size_t corner) { return mesh_.points[points[triple[corner]]]; };
            bvh_.triangles_.push_back({at(0), at(1) - at(0), at(2) - at(0), triple, polygon.id});
        }
        if (triples.size() <= kMaxLeafTriangles) return {first, static_cast<std::uint32_t>(triples.size())};

        // The build below works on a span of pieces_, which must not change meanwhile. Its leaves
        // only name a triangle already stored and do not come back to AddPolygon.
        pieces_.clear();
        for (std::uint32_t triangle = first; const auto [a, b, c] : triples) {
            pieces_.push_back(MakePrimitive(mesh_, std::array{points[a], points[b], points[c]}, triangle++));
        }
        return BuildBvhNode(pieces_, depth,
                            [](std::uint32_t triangle, std::size_t) {
                                return Subtree{triangle, 1};
                            })
            .subtree;
    }

    ObjectBvh& bvh_;
    const LMesh& mesh_;
    EarClipTriangulator triangulator_;
    // This and pieces_ are emptied and refilled for each polygon that needs them, which reuses
    // their memory.
    std::vector<Vec3d> corners_;
    std::vector<BvhPrimitive> pieces_;
};

ObjectBvh::ObjectBvh(const LMesh& mesh) { Builder{*this, mesh}.Build(); }

}  // namespace satchel::spatialquery
