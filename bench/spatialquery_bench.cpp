/*
 * Times single ray casts through the spatial query service and, as a yardstick, through Embree
 * with the same meshes and rays. It also times the first cast after an announced mesh change, next
 * to building an Embree scene from nothing. Random meshes and rays come from fixed seeds, so both
 * sides get the same work.
 */
#include <numbers>
#include <random>

#include <benchmark/benchmark.h>
#include <embree3/rtcore.h>

#include "bench/bench_host.h"
#include "host/spatial_query.h"
#include "standin/core/services.h"
#include "standin/core/topics.h"
#include "standin/drivers/masters.h"
#include "standin/mesh/mesh.h"

namespace standin {
namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

Vec RandomIn(Vec halfSize, std::mt19937& random) {
    std::uniform_real_distribution<double> unit{-1, 1};
    return {halfSize.x * unit(random), halfSize.y * unit(random), halfSize.z * unit(random)};
}

/// 524,288 triangles.
Mesh Torus() {
    constexpr int kSteps = 512;
    // Wraps both indices, so that the last steps share points with the first and the surface
    // closes: at(512, 3) is the same point as at(0, 3).
    const auto at = [](int i, int j) { return i % kSteps * kSteps + j % kSteps; };
    Mesh mesh;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            const double around = kFullTurn * i / kSteps, across = kFullTurn * j / kSteps;
            // The ripples keep the tube's radius between 0.32 and 0.38. Whole multiples of the
            // angles make them meet without a seam.
            const double tube = 0.35 + 0.03 * std::sin(17 * around) * std::sin(11 * across);
            const double radius = 1 + tube * std::cos(across);
            mesh.points.push_back({radius * std::cos(around), tube * std::sin(across), radius * std::sin(around)});
            mesh.polygons.push_back({{at(i, j), at(i + 1, j), at(i + 1, j + 1)}});
            mesh.polygons.push_back({{at(i, j), at(i + 1, j + 1), at(i, j + 1)}});
        }
    }
    return mesh;
}

// Loose triangles that share no points, strewn through a box from -1 to 1. Each corner lies within
// 0.04 of its leaf's centre on each axis.
Mesh Foliage() {
    std::mt19937 random{1};
    Mesh mesh;
    for (int leaf = 0; leaf < 50'000; ++leaf) {
        const Vec centre = RandomIn({1, 1, 1}, random);
        for (int corner = 0; corner < 3; ++corner) mesh.points.push_back(centre + RandomIn({0.04, 0.04, 0.04}, random));
        mesh.polygons.push_back({{3 * leaf, 3 * leaf + 1, 3 * leaf + 2}});
    }
    return mesh;
}

Mesh Quads() { return GridMesh(512, 512, 2, 2); }

/// One concave polygon.
template <int Corners>
Mesh Gear() {
    Mesh mesh{{}, {{}}};
    for (int i = 0; i < Corners; ++i) {
        // Corners go in pairs: 0 and 1 lie on the inner radius, 2 and 3 on the outer one, and so
        // on, which makes the teeth. A tooth is four corner steps high, so its proportions hold
        // for any large number of corners.
        const double angle = kFullTurn * i / Corners, radius = 1 + (i / 2 % 2) * 4 * kFullTurn / Corners;
        mesh.points.push_back({radius * std::cos(angle), 0, radius * std::sin(angle)});
        mesh.polygons[0].points.push_back(i);
    }
    return mesh;
}

struct Ray {
    double origin[3];
    double direction[3];
};

constexpr std::size_t kRayCount = 1 << 17;

/// From a sphere around the mesh, which is centred on the origin, towards points of its box.
std::vector<Ray> RaysAt(const Mesh& mesh) {
    Vec half;
    for (const auto [x, y, z] : mesh.points) half = {std::max(half.x, x), std::max(half.y, y), std::max(half.z, z)};
    std::mt19937 random{2};
    std::normal_distribution<double> normal;
    std::vector<Ray> rays(kRayCount);
    for (Ray& ray : rays) {
        // Three normal draws give a direction that favours no side. Twice the half diagonal of the
        // box is far enough to put each origin outside it.
        const Vec origin = Normalized({normal(random), normal(random), normal(random)}) * (2 * Length(half));
        origin.Store(ray.origin);
        Normalized(RandomIn(half, random) - origin).Store(ray.direction);
    }
    return rays;
}

template <class Cast>
void MeasureCasts(benchmark::State& state, const Mesh& mesh, const Cast& cast) {
    const std::vector<Ray> rays = RaysAt(mesh);
    std::size_t next = 0;
    double hits = 0;
    for ([[maybe_unused]] auto iteration : state) hits += cast(rays[next++ % kRayCount]);
    // Divided by the iterations, this is the share of casts that hit. Equal shares for the service
    // and for Embree suggest that they agree, though each may run a different number of casts.
    state.counters["hits"] = {hits, benchmark::Counter::kAvgIterations};
}

struct ServiceScene {
    explicit ServiceScene(Mesh mesh) : object{AddObject("Object", std::move(mesh))} { AnnounceScene(); }

    bool Cast(const Ray& ray) const {
        SpatialQueryHit hit;
        return service.castRay(nullptr, object.id, ray.origin, ray.direction, &hit) != 0;
    }

    // The order of these members matters, as they are initialised from top to bottom: the host
    // loads and starts the module, then the service is looked up, then the object is added. Only
    // after that does the constructor announce the scene.
    BenchHost host{1};
    const QZSpatialQueryFuncs& service = *FindService<QZSpatialQueryFuncs>();
    const Item& object;
};

class EmbreeScene {
public:
    explicit EmbreeScene(const Mesh& mesh) {
        RTCGeometry geometry = rtcNewGeometry(Device(), RTC_GEOMETRY_TYPE_TRIANGLE);
        auto* points = static_cast<float*>(
            rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 12, mesh.points.size()));
        auto* corners = static_cast<unsigned*>(
            rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 12, mesh.polygons.size()));
        for (std::size_t i = 0; i < mesh.points.size(); ++i) mesh.points[i].Store(points + 3 * i);
        // Copies three corners and moves on to where the next triangle goes. The index buffer has
        // room for just three per polygon, so the mesh must consist of triangles.
        for (const MeshPolygon& triangle : mesh.polygons) corners = std::copy_n(triangle.points.begin(), 3, corners);
        rtcCommitGeometry(geometry);
        rtcAttachGeometry(scene_.get(), geometry);
        // The scene holds a reference of its own since the attachment, so this one can go.
        rtcReleaseGeometry(geometry);
        rtcCommitScene(scene_.get());
    }

    bool Cast(const Ray& ray) const {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        const auto narrow = [](double value) { return static_cast<float>(value); };
        RTCRayHit query{.ray = {.org_x = narrow(ray.origin[0]),
                                .org_y = narrow(ray.origin[1]),
                                .org_z = narrow(ray.origin[2]),
                                .dir_x = narrow(ray.direction[0]),
                                .dir_y = narrow(ray.direction[1]),
                                .dir_z = narrow(ray.direction[2]),
                                .tfar = INFINITY,
                                .mask = ~0U},
                        .hit = {.geomID = RTC_INVALID_GEOMETRY_ID}};
        // Embree writes a geometry id only when it finds a hit, so the invalid id set above still
        // stands after a miss.
        rtcIntersect1(scene_.get(), &context, &query);
        return query.hit.geomID != RTC_INVALID_GEOMETRY_ID;
    }

private:
    static RTCDevice Device() {
        // One device serves all the scenes and, being static, outlives those made inside the
        // benchmarks. It gets one thread, as the host does in ServiceScene.
        static const std::unique_ptr<RTCDeviceTy, void (*)(RTCDevice)> device{rtcNewDevice("threads=1"),
                                                                              rtcReleaseDevice};
        return device.get();
    }

    std::unique_ptr<RTCSceneTy, void (*)(RTCScene)> scene_{rtcNewScene(Device()), rtcReleaseScene};
};

template <Mesh (*Make)()>
void CastRay(benchmark::State& state) {
    const ServiceScene scene{Make()};
    // Done before the clock starts, so that the work of this update stays out of the time per
    // cast.
    scene.service.updateItem(scene.object.id);
    MeasureCasts(state, *scene.object.mesh, [&](const Ray& ray) { return scene.Cast(ray); });
}

template <Mesh (*Make)()>
void EmbreeCast(benchmark::State& state) {
    const Mesh mesh = Make();
    const EmbreeScene scene{mesh};
    MeasureCasts(state, mesh, [&](const Ray& ray) { return scene.Cast(ray); });
}

template <Mesh (*Make)()>
void FirstCast(benchmark::State& state) {
    const ServiceScene scene{Make()};
    for ([[maybe_unused]] auto iteration : state) {
        // Both events are sent inside the loop, so the time covers them, whatever the service does
        // in answer, and one cast. On the torus that ray falls from above straight through the
        // middle of the tube.
        SendMasterEvent(MasterEventMeshChange, scene.object.id);
        SendMasterEvent(MasterEventPassEnd);
        benchmark::DoNotOptimize(scene.Cast({{1, 1, 0}, {0, -1, 0}}));
    }
}

void EmbreeBuild(benchmark::State& state) {
    const Mesh mesh = Torus();
    for ([[maybe_unused]] auto iteration : state) {
        // The scene is a temporary, so each iteration pays for building it, for one cast and for
        // releasing it.
        benchmark::DoNotOptimize(EmbreeScene{mesh}.Cast({{1, 1, 0}, {0, -1, 0}}));
    }
}

BENCHMARK(CastRay<Torus>)->Name("castRay/torus");
BENCHMARK(EmbreeCast<Torus>)->Name("embree/torus");
BENCHMARK(CastRay<Foliage>)->Name("castRay/foliage");
BENCHMARK(EmbreeCast<Foliage>)->Name("embree/foliage");
BENCHMARK(CastRay<Gear<100'000>>)->Name("castRay/gear100000");
BENCHMARK(FirstCast<Torus>)->Name("firstCast/torus")->Unit(benchmark::kMillisecond);
BENCHMARK(EmbreeBuild)->Name("embreeBuild/torus")->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCast<Quads>)->Name("firstCast/quads")->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCast<Gear<10'000>>)->Name("firstCast/gear10000")->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCast<Gear<100'000>>)->Name("firstCast/gear100000")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace standin
