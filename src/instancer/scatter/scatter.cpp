/*
 * Places points on the chosen polygons of a mesh and keeps them as weights of the polygons'
 * vertices. Each evaluation collects the polygons anew or only refreshes their vertices. If a
 * scatter is pending, it then chooses polygons by area, places points in parallel, relaxes them if
 * asked and computes the weights. Points hold pointers into the polygon records, so they are
 * emptied before those are replaced. The pending flags are cleared only by a scatter that ran to
 * its end.
 */
#include "instancer/scatter/scatter.h"

#include <algorithm>
#include <cmath>

#include "instancer/choices.h"
#include "instancer/scatter/batches.h"
#include "instancer/scatter/polygon_records.h"
#include "instancer/scatter/relaxation.h"
#include "instancer/scatter/twister.h"
#include "instancer/services.h"

namespace satchel::instancer {
namespace {

/// Chooses a polygon in proportion to its area.
class AreaChoice {
public:
    explicit AreaChoice(const SurfaceScatter& scatter) {
        float sum = 0;
        for (const SurfacePolygonRecord& record : scatter.SurfacePolygons) {
            // The negated test skips a NaN area as well as an empty one.
            if (!(record.Area > 0)) continue;
            sum += record.Area / scatter.TotalSurfaceArea;
            Cumulative.push_back(sum);
            records_.push_back(&record);
        }
    }

    bool IsEmpty() const { return records_.empty(); }

    const SurfacePolygonRecord& Choose(float draw) const {
        // Areas of 1 and 3 give sums of 0.25 and 1, so a draw of 0.3 picks the second. The search
        // leaves out the last sum, so a draw that exceeds it through rounding still picks the last
        // polygon. There must be at least one.
        return *records_[std::lower_bound(Cumulative.begin(), Cumulative.end() - 1, draw) - Cumulative.begin()];
    }

private:
    std::vector<float> Cumulative;
    std::vector<const SurfacePolygonRecord*> records_;
};

/// Each point has a twister of its own, so it does not matter which thread places it.
SurfacePointRecord ScatterInstance(const AreaChoice& choice, std::uint32_t seed) {
    constexpr double kBelowOne = 1 - 6e-6;
    const auto draws = FirstTwisterDraws(seed);
    const auto draw = [&](int k) { return static_cast<float>(Mt19937Real1(draws[k])); };
    const SurfacePolygonRecord& polygon = choice.Choose(draw(0));
    double u = draw(1) == 1 ? kBelowOne : draw(1);
    // The root keeps the density even: the part of a triangle up to a share s of the way from
    // corner 0 holds s * s of its area, so a draw of 0.25 lands halfway.
    const double s = std::sqrt(draw(2));

    // In a quad, u chooses the fan triangle and is then stretched over it.
    int triangle = 0;
    // With fan areas of 1 and 3 and u at 0.4, the first triangle reaches only to 0.25. The second
    // is taken, and u becomes (0.4 - 1 + 0.75) / 0.75 = 0.2.
    if (polygon.VertexCount == 4) {
        const float inverseArea = 1 / polygon.Area;
        double reach = inverseArea * polygon.FanAreas[0];
        if (reach < u) reach += inverseArea * polygon.FanAreas[++triangle];
        const double share = polygon.FanAreas[triangle] / polygon.Area;
        u = share > 0 ? (u - reach + share) / share : 0;
    }
    const auto corner = [&](int k) { return polygon.BasePositions[k].As<double>(); };
    const Vec3d position = corner(0) * (1 - s) + corner(triangle + 1) * s * (1 - u) + corner(triangle + 2) * s * u;
    return {position.As<float>(), &polygon};
}

/// Barycentric in the first fan triangle. In a quad's second, the weight of vertex 1 is negative.
Vec3f ComputeSurfaceWeights(const SurfacePointRecord& point) {
    constexpr float kLeastSum = 1e-5F;
    if (!point.Polygon || point.Polygon->Area == 0) return {};
    const SurfacePolygonRecord& polygon = *point.Polygon;
    const Vec3d p = point.Position.As<double>();
    const auto opposite = [&](int from, int to) {
        const Vec3d start = polygon.BasePositions[from].As<double>();
        return Cross(polygon.BasePositions[to].As<double>() - start, p - start);
    };
    const Vec3d diagonal = opposite(2, 0);
    // On the square (0, 0), (1, 0), (1, 1), (0, 1) with the normal (0, 0, 1), vertex 3 gets the
    // weights 1, -1, 1, which add up to its position.
    const double side = Dot(polygon.PolygonNormal.As<double>(), diagonal) < 0 ? -1 : 1;
    const Vec3d areas{Length(opposite(1, 2)), side * Length(diagonal), Length(opposite(0, 1))};
    const Vec3f weights = (areas / double{polygon.Area}).As<float>();
    const float sum = weights.x + weights.y + weights.z;
    return sum > kLeastSum ? weights * (1 / sum) : weights;
}

/// Answers whether it got all of its work done.
bool Scatter(InstancerData& generator, std::uint32_t count) {
    SurfaceScatter& scatter = generator.scatter;
    const AreaChoice choice{scatter};
    if (choice.IsEmpty()) return false;
    auto& points = scatter.SurfacePoints;
    scatter.SurfaceWeights.resize(count);
    // The points were emptied before, so those that a stopped run does not reach have no polygon
    // and get weights of zero.
    points.resize(count);

    bool isWhole = RunInBatches(count, [&](std::uint32_t first, std::uint32_t end) {
        for (std::uint32_t i = first; i < end; ++i) points[i] = ScatterInstance(choice, generator.InstanceSeed + i);
    });
    if (isWhole && generator.SurfaceType != Spread::Random && generator.Relax > 0 && count > 1) {
        // Only relaxation needs the links, so they are built on first use. Without them each edge
        // counts as a border.
        if (!scatter.NeighboursBuilt && generator.ObjectRecord) FindEdgeNeighbours(scatter, *generator.ObjectRecord);
        isWhole = RelaxInstances(points, scatter.TotalSurfaceArea, std::min(generator.Relax, kMostRelaxations));
    }
    std::ranges::transform(points, scatter.SurfaceWeights.begin(), ComputeSurfaceWeights);
    return isWhole;
}

}  // namespace

void ScatterOnSurface(InstancerData& generator, const MeshView& mesh, std::uint32_t count) {
    SurfaceScatter& scatter = generator.scatter;
    // A host without surfaces has nothing to scatter on.
    if (!Lookup<SurfaceFuncs>(HostGetGlobal())) {
        scatter.SurfacePoints.clear();
        return;
    }
    // Refreshing pairs records with polygons by order, so a changed count calls for a new
    // collection.
    if (mesh.PointCount() != scatter.LastPointCount || mesh.PolygonCount() != scatter.LastPolygonCount ||
        count != scatter.SurfacePoints.size()) {
        scatter.RecordsStale = true;
        scatter.LastPointCount = mesh.PointCount();
        scatter.LastPolygonCount = mesh.PolygonCount();
    }
    if (scatter.RecordsStale) scatter.ScatterPending = true;
    if (scatter.ScatterPending) scatter.SurfacePoints.clear();

    if (scatter.RecordsStale) {
        CollectSurfacePolygons(generator, mesh);
    } else {
        RefreshSurfacePolygons(generator, mesh);
    }
    // A scatter that was cut short is not kept, or the frames that follow would inherit its gaps.
    if (scatter.ScatterPending && Scatter(generator, count)) scatter.ScatterPending = scatter.RecordsStale = false;
}

}  // namespace satchel::instancer
