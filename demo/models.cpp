/*
 * Computes the demo's meshes: a flat terrain with two morph maps that raise it, a lake, and trees,
 * a cabin and a balloon turned on a lathe, besides two loose bones. The noise is seeded by grid
 * coordinates alone, so a point gets the same height each time. Surfaces are tagged here too, and
 * the materials and the forest refer to them by name.
 */
#include "demo/models.h"

#include <algorithm>
#include <numbers>
#include <tuple>

#include "demo/random.h"

namespace demo {
namespace {

using namespace standin;

constexpr double kTerrainSize = 3000;
constexpr int kTerrainCells = 400;

// Gives 0 up to `from`, 1 beyond `to`, and a curve between them that is level at both ends, so
// joins show no crease. The two limits must differ.
double SmoothStep(double from, double to, double x) {
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

/// Value noise between -1 and 1.
double Noise(double x, double z) {
    const double left = std::floor(x), near = std::floor(z);
    const auto at = [&](int dx, int dz) {
        // Each corner of the grid seeds its own generator, so cells that share a corner agree on
        // its value and the noise has no seams. Rounding down keeps this true below zero: -0.5
        // lies between corners -1 and 0.
        return Random{static_cast<int>(left) + dx, static_cast<int>(near) + dz}.Next();
    };
    const auto row = [&](int dz) { return std::lerp(at(0, dz), at(1, dz), SmoothStep(0, 1, x - left)); };
    return 2 * std::lerp(row(0), row(1), SmoothStep(0, 1, z - near)) - 1;
}

/// Octaves of noise, each turned against the last and shaped by `shape`.
double Octaves(Vec point, double wavelength, int count, double (*shape)(double)) {
    // The weights run 0.5, 0.24, 0.115 and so on. Their sum stays below 0.97, so a shape between
    // -1 and 1 gives a result within the same bounds.
    double x = point.x / wavelength, z = point.z / wavelength, sum = 0, weight = 0.5;
    for (int octave = 0; octave < count; ++octave, weight *= 0.48) {
        sum += weight * shape(Noise(x, z));
        // Turns the point by about 37 degrees and doubles its distance, as 1.6 squared plus 1.2
        // squared is 4, so each octave has half the wavelength of the last. The pair is complete
        // before it is assigned, so the new z still uses the old x.
        std::tie(x, z) = std::pair{1.6 * x - 1.2 * z + 3, 1.2 * x + 1.6 * z + 7};
    }
    return sum;
}

double Rolling(Vec point, double wavelength) {
    return Octaves(point, wavelength, 4, [](double noise) { return noise; });
}

/// 1 on the line of the shore, and less on the lake.
double FromLake(Vec point) { return std::hypot(point.x / 420, (point.z + 950) / 640) + 0.35 * Rolling(point, 260); }

double ValleyHeight(Vec point) {
    const double headland = 24 * std::exp(-std::pow(std::hypot((point.x + 135) / 125, (point.z + 1060) / 48), 2));
    const double hills = SmoothStep(1, 2, FromLake(point)) * (110 + 90 * Rolling(point, 330));
    // The lake bed lies at -14 and the shore adds up to 24. Where FromLake is 1, the step gives
    // 0.68, a rise of 16.4 and so a height of about 2.4, with no hills yet.
    return -14 + 24 * SmoothStep(0.8, 1.12, FromLake(point)) + hills + headland;
}

double PeakHeight(Vec point) {
    // The shape is greatest where the noise crosses zero, which draws sharp crests, and squaring
    // the sum widens the gap between crests and hollows.
    const double ridges = Octaves(point, 620, 7, [](double noise) { return 1 - std::abs(noise); });
    return 540 * ridges * ridges * SmoothStep(-150, 900, point.z);
}

// The order of the tests decides. Snow comes before rock, since any height above 270 would pass
// for rock as well. Higher ground holds snow on steeper slopes: at 330 a normal.y above 0.55 is
// enough.
const char* Ground(Vec point, Vec normal) {
    const double height = point.y * (1 + 0.5 * Rolling(point, 90));
    if (point.y < 1.2) return "Shore";
    if (height > 270 && normal.y > 0.85 - height / 1100) return "Snow";
    if (height > 215 || normal.y < 0.66) return "Rock";
    return point.y > 3 && Rolling(point, 150) + point.y / 400 > -0.2 ? "Forest" : "Meadow";
}

struct Ring {
    double radius, height;
};

/// Turns a profile, given from bottom to top, about the y axis. Its sides take the surfaces in turn.
void Lathe(Mesh& mesh, int sides, const std::vector<Ring>& profile, const std::vector<const char*>& surfaces) {
    // Lets several calls build up one mesh, as each joins only the points it added itself.
    const int first = static_cast<int>(mesh.points.size());
    for (const auto [radius, height] : profile) {
        for (int side = 0; side < sides; ++side) {
            // The half step puts flat sides towards the axes: four sides have their corners at 45,
            // 135, 225 and 315 degrees.
            const double angle = 2 * std::numbers::pi * (side + 0.5) / sides;
            mesh.points.push_back({radius * std::sin(angle), height, radius * std::cos(angle)});
        }
    }
    // Stops before the last ring, which has none above it to join.
    for (int ring = first; ring + sides < std::ssize(mesh.points); ring += sides) {
        for (int side = 0; side < sides; ++side) {
            const int here = ring + side, next = ring + (side + 1) % sides;
            mesh.polygons.push_back({{here, next, next + sides, here + sides},
                                     PolygonType::Face,
                                     {{PolygonTag::Surface, surfaces[side % surfaces.size()]}}});
        }
    }
}

}  // namespace

Mesh TerrainMesh() {
    Mesh mesh = GridMesh(kTerrainCells, kTerrainCells, kTerrainSize, kTerrainSize);
    // The mesh itself stays flat, and both heights are taken from its flat points. This copy adds
    // them up, because the surfaces below depend on the final height and slope.
    std::vector<Vec> shaped = mesh.points;
    for (const auto& [name, height] : {std::pair{"Land.Valley", &ValleyHeight}, std::pair{"Land.Peaks", &PeakHeight}}) {
        MarrowVertexMap& map = mesh.maps.emplace_back(MarrowVertexMap{VertexMapType::Morph, name, {}});
        for (int point = 0; point < std::ssize(shaped); ++point) {
            const auto rise = static_cast<float>(height(mesh.points[point]));
            map.values[point] = {0, rise, 0};
            shaped[point].y += rise;
        }
    }
    for (MeshPolygon& polygon : mesh.polygons) {
        polygon.tags[PolygonTag::Surface] = Ground(shaped[polygon.points[0]], PolygonNormal(shaped, polygon));
    }
    return mesh;
}

Mesh LakeMesh() {
    Mesh mesh = GridMesh(1, 1, kTerrainSize, kTerrainSize);
    mesh.polygons[0].tags[PolygonTag::Surface] = "Water";
    return mesh;
}

Mesh TreeMesh(const char* foliage) {
    Mesh mesh;
    Lathe(mesh, 3, {{0.4, -1}, {0.3, 3}}, {"Wood"});
    Lathe(mesh, 6, {{3.4, 2}, {1.4, 6.4}, {2.6, 6}, {0.9, 10.3}, {1.7, 10}, {0, 16}}, {foliage});
    return mesh;
}

Mesh CabinMesh() {
    Mesh mesh;
    // Surfaces change from side to side and not from ring to ring, so each part with its own
    // surface needs its own call.
    Lathe(mesh, 4, {{6, -2}, {6, 4.2}}, {"Paint"});
    Lathe(mesh, 4, {{6, 4.2}, {7.2, 4}, {1.3, 7.6}}, {"Slate"});
    Lathe(mesh, 4, {{1.3, 7.6}, {1.3, 9.6}}, {"Canvas"});
    Lathe(mesh, 4, {{1.8, 9.5}, {0, 12}}, {"Slate"});
    return mesh;
}

Mesh BalloonMesh() {
    Mesh mesh;
    Lathe(mesh, 4, {{0, 0}, {1.2, 0}, {1.4, 1.5}}, {"Wood"});
    Lathe(mesh, 16, {{1.2, 3}, {4.2, 6.5}, {7.4, 11}, {8.8, 15}, {8.5, 18.5}, {6.6, 21.5}, {3.6, 23.4}, {0, 24}},
          {"Paint", "Canvas"});
    return mesh;
}

Mesh TetherSkeleton() {
    // AttachAnchorToRope relies on this order of points and bones.
    return {{{0, 0, 0}, {0, -5, 0}, {3, 0, 0}, {3, -1, 0}},
            {{{0, 1}, PolygonType::Bone, {{PolygonTag::Bone, "Rope"}}},
             {{2, 3}, PolygonType::Bone, {{PolygonTag::Bone, "Anchor"}}}}};
}

}  // namespace demo
