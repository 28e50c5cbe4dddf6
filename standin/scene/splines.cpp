/*
 * Turns the points of an item's mesh into a path of straight pieces and moves a cursor along it.
 * The points are placed in the world once, at creation, so later changes of item or time do not
 * reach the spline.
 */
#include <algorithm>

#include "host/spline.h"
#include "standin/core/ledger.h"
#include "standin/core/services.h"
#include "standin/mesh/mesh.h"

/// Straight from each point of an object to the next, and on beyond both ends. A cursor is the distance from the start.
struct HostSpline : standin::Tracked {
    static constexpr const char* kKind = "spline";

    std::vector<standin::Vec> points;
    std::vector<double> distances;  ///< Of each point.
};

namespace standin {
namespace {

HostSpline* Create(QZItemID id) {
    // An unknown item or one without a mesh still gives a spline, but without points, which
    // IsValid turns down.
    auto* const spline = HandOut<HostSpline>();
    const Item* const item = FindItem(id);
    if (!spline || !item || !item->mesh) return spline;
    const Placement placement = item->PlacementAt(CurrentTime().time);
    for (const Vec local : item->mesh->Current()) {
        const Vec point = placement.PointToWorld(local);
        const bool isFirst = spline->points.empty();
        // Points at x = 0, 3 and 7 get the distances 0, 3 and 7.
        spline->distances.push_back(isFirst ? 0 : spline->distances.back() + Length(point - spline->points.back()));
        spline->points.push_back(point);
    }
    return spline;
}

bool IsValid(HostSpline* spline) { return Alive(spline) && spline->points.size() >= 2; }

double Advance(HostSpline* spline, double cursor, double distance, double position[3], double forward[3],
               double right[3]) {
    if (!IsValid(spline)) return 0;
    cursor += distance;
    const auto& distances = spline->distances;
    // Leaving the first and last distance out of the search keeps `from` on a real piece. With
    // distances 0, 3 and 7, cursor 5 gives piece 1, while -1 gives piece 0 and 9 gives piece 1,
    // both continued past the end.
    const auto from = std::lower_bound(distances.begin() + 1, distances.end() - 1, cursor) - distances.begin() - 1;
    const Vec along = spline->points[from + 1] - spline->points[from];
    if (position) (spline->points[from] + Normalized(along) * (cursor - distances[from])).Store(position);
    if (forward) along.Store(forward);
    if (right) Cross({0, 1, 0}, along).Store(right);
    return cursor;
}

constexpr SplineFuncs kSplineFuncs{
    .create = Create,
    .release = [](HostSpline* spline) { TakeBack(spline); },
    .isValid = IsValid,
    .length = [](HostSpline* spline) { return IsValid(spline) ? spline->distances.back() : 0; },
    .advance = Advance};

const Offer splineFuncs{kSplineFuncs, Needs::Scene};

}  // namespace
}  // namespace standin
