/*
 * Evens out scattered points in rounds of finding neighbours, adding up pushes and moving. Each
 * round rebuilds the tree, because the one before moved the points, and finishes each phase before
 * the next starts, so that searches and sums see positions that hold still. Searches and moves run
 * in parallel batches, the sums on the calling thread. A round that is cut short ends the work and
 * leaves the points wherever they had got to.
 */
#include "instancer/scatter/relaxation.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "instancer/scatter/batches.h"
#include "instancer/scatter/kd_tree.h"
#include "instancer/scatter/surface_walk.h"
#include "instancer/services.h"
#include "support/vector.h"

namespace satchel::instancer {
namespace {

class Relaxation {
public:
    Relaxation(std::span<SurfacePointRecord> points, float area)
        : points_{points},
          count_{static_cast<std::uint32_t>(points.size())},
          RelaxRadiusSq{area / static_cast<float>(count_)},
          found_((count_ + kBatchSize - 1) / kBatchSize),
          neighbours_(count_),
          displacements_(count_) {}

    bool Iterate() {
        tree_.PointKdTreeBuild(points_);
        if (!RunInBatches(count_, std::bind_front(&Relaxation::FindNeighbours, this))) return false;
        SumPushes();
        return RunInBatches(count_, std::bind_front(&Relaxation::RelaxApplyWorker, this));
    }

private:
    void FindNeighbours(std::uint32_t first, std::uint32_t end) {
        // The list is a local one while it grows, so that neighbouring batches do not write to one cache line.
        std::vector<std::uint32_t> found = std::move(found_[first / kBatchSize]);
        // The buffer comes from the round before, for its capacity. Its old entries must go.
        found.clear();
        // These are offsets because the buffer can move while it grows. Spans are made only once
        // it is full.
        std::size_t starts[kBatchSize + 1];
        for (std::uint32_t place = first; place < end; ++place) {
            const Vec3f centre = points_[tree_.PointInSpatialOrder(place)].Position;
            const auto start = starts[place - first] = found.size();
            tree_.PointKdTreeRadius(centre, RelaxRadiusSq, found);
            // The tree measures split nodes along one axis only, so the full distance decides
            // here. The negated test also drops a NaN.
            const auto isFar = [&](std::uint32_t other) {
                const Vec3f away = points_[other].Position - centre;
                return !(Dot(away, away) < RelaxRadiusSq);
            };
            found.erase(std::remove_if(found.begin() + start, found.end(), isFar), found.end());
        }
        starts[end - first] = found.size();
        for (std::uint32_t place = first; place < end; ++place) {
            neighbours_[tree_.PointInSpatialOrder(place)] = {found.data() + starts[place - first],
                                                             found.data() + starts[place - first + 1]};
        }
        // Moving a vector hands over its buffer, so the spans made above stay valid.
        found_[first / kBatchSize] = std::move(found);
    }

    /// On one thread and in the order of the points, because the sums round.
    void SumPushes() {
        std::ranges::fill(displacements_, Vec3f{});
        for (std::uint32_t point = 0; point < count_; ++point) {
            for (const std::uint32_t other : neighbours_[point]) {
                const Vec3f away = points_[other].Position - points_[point].Position;
                // The push fades to nothing at the radius: with a squared radius of 1, a neighbour
                // 0.5 away is pushed by 0.75 * 0.5 * 0.5 = 0.1875.
                displacements_[other] += (1 - Dot(away, away) / RelaxRadiusSq) * 0.5F * away;
            }
        }
    }

    void RelaxApplyWorker(std::uint32_t first, std::uint32_t end) {
        for (std::uint32_t point = first; point < end; ++point) WalkSurfacePoint(points_[point], displacements_[point]);
    }

    std::span<SurfacePointRecord> points_;
    std::uint32_t count_;
    // The mean area for each point, taken as a squared distance: 400 points on an area of 100 give
    // 0.25, a radius of 0.5. It must stay declared after `count_`, from which it is initialised.
    float RelaxRadiusSq;
    PointKdTree tree_;
    std::vector<std::vector<std::uint32_t>> found_;           ///< By batch.
    std::vector<std::span<const std::uint32_t>> neighbours_;  ///< By point, into `found_`.
    std::vector<Vec3f> displacements_;
};

}  // namespace

bool RelaxInstances(std::span<SurfacePointRecord> points, float area, std::int32_t iterations) {
    // A host that tells nothing of its scene gets its points as they were scattered.
    if (!Lookup<SceneInfo>(HostGetGlobal())) return true;
    Relaxation relaxation{points, area};
    for (std::int32_t iteration = 0; iteration < iterations; ++iteration) {
        if (!relaxation.Iterate()) return false;
    }
    return true;
}

}  // namespace satchel::instancer
