/*
 * Checks the service that casts rays against scene objects, and the master behind it that keeps
 * the service up to date from host events. Many tests compare Cast with a slow search over all
 * polygons in ExpectAgreementWithBruteForce. Others put a level floor at a known height and use
 * Height to see which state of mesh and transform the service holds. The order of mesh change,
 * event and cast is the point of those tests, since the service answers from its last reading
 * until an event or an update makes it read again.
 */
#include <atomic>
#include <numbers>
#include <random>
#include <thread>

#include "host/spatial_query.h"
#include "standin/core/commands.h"
#include "standin/core/services.h"
#include "standin/core/topics.h"
#include "standin/drivers/handlers.h"
#include "standin/drivers/masters.h"
#include "standin/mesh/mesh.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr Vec kDown{0, -1, 0};
// Stands for no hit both as a height and as a distance. The floors measured with Height lie at 0
// or above, so it cannot be mistaken for one of them.
constexpr double kMiss = -1;

int PolygonOf(const SpatialQueryHit& hit) { return IndexOf(reinterpret_cast<QZPol*>(hit.polygon)); }

Mesh Floor(double height = 0) {
    Mesh mesh = GridMesh(1, 1, 4, 4);
    for (Vec& point : mesh.points) point.y = height;
    return mesh;
}

void AddPolygon(Mesh& mesh, const std::vector<Vec>& corners, PolygonType type = PolygonType::Face) {
    mesh.polygons.push_back({{}, type});
    for (const Vec corner : corners) {
        // The size before the push is the index that the new point is about to get. Polygons added
        // here share no points with each other.
        mesh.polygons.back().points.push_back(static_cast<int>(mesh.points.size()));
        mesh.points.push_back(corner);
    }
}

class SpatialQuery : public HostTest {
protected:
    static Item& Add(Mesh mesh) {
        Item& object = AddObject("Object", std::move(mesh));
        SendMasterEvent(MasterEventItemAdded, object.id);
        return object;
    }

    std::optional<SpatialQueryHit> Cast(QZItemID item, Vec origin, Vec direction) const {
        double from[3], along[3];
        origin.Store(from);
        direction.Store(along);
        // The preset distance shows whether a miss wrote to the record, as a real distance is not
        // negative.
        SpatialQueryHit hit{.distance = kMiss};
        if (service.castRay(nullptr, item, from, along, &hit) == 1) return hit;
        EXPECT_EQ(hit.distance, kMiss) << "a miss leaves the record alone";
        return std::nullopt;
    }

    /// Where a ray from above meets the object, to three decimals.
    double Height(const Item& object) const {
        // The ray starts at y 10, so a surface higher than that is missed. Rounding to three
        // decimals hides the tiny offset that the service adds to the direction.
        const auto hit = Cast(object.id, {0.3, 10, 0.1}, kDown);
        return hit ? std::round(hit->point[1] * 1000) / 1000 : kMiss;
    }

    std::vector<QZItemID> Listed() const {
        // The count may exceed the number of items written. The vector starts as zeros, so the
        // places left over stay 0 and are erased.
        std::vector<QZItemID> items(service.countItems());
        service.listItems(items.data());
        std::erase(items, 0);
        return items;
    }

    Vec RandomVec(double size) {
        std::uniform_real_distribution<double> within{-size, size};
        return {within(random), within(random), within(random)};
    }

    /// Holds random casts against every polygon's plane and outline, in double precision.
    void ExpectAgreementWithBruteForce(const Item& object) {
        const Placement placement = object.PlacementAt(0);
        std::vector<Vec> points;
        for (const Vec point : object.mesh->points) points.push_back(placement.PointToWorld(point));

        int hits = 0;
        for (int ray = 0; ray < 200; ++ray) {
            // Origins and targets are drawn in the object's space and then placed, so that rays
            // still pass near an object that has been moved, turned or scaled.
            const Vec origin = placement.PointToWorld(RandomVec(3));
            // So long that the offset of the direction does not show.
            const Vec direction = (placement.PointToWorld(RandomVec(0.8)) - origin) * 1000;
            double nearest = INFINITY;
            for (const MeshPolygon& polygon : object.mesh->polygons) {
                const Vec normal = PolygonNormal(points, polygon);
                // A ray parallel to the plane divides by zero. The infinity or NaN that results
                // fails the comparisons below, so such a polygon counts as missed.
                const double t = Dot(points[polygon.points[0]] - origin, normal) / Dot(direction, normal);
                if (t >= 0 && t < nearest && Encloses(points, polygon, normal, origin + direction * t)) nearest = t;
            }
            const auto hit = Cast(object.id, origin, direction);
            ASSERT_EQ(hit.has_value(), nearest != INFINITY) << "ray " << ray;
            if (!hit) continue;
            ++hits;
            // The three corners and weights must lead back to the hit point. The corners index
            // into the polygon's own point list, not the mesh's, hence the double lookup.
            Vec weighted;
            for (int k = 0; k < 3; ++k) {
                const int point = object.mesh->polygons[PolygonOf(*hit)].points.at(hit->corners[k]);
                weighted = weighted + points[point] * hit->weights[k];
            }
            ASSERT_THAT(Vec::From(hit->point), IsNear(origin + direction * nearest, 2e-3));
            ASSERT_THAT(weighted, IsNear(origin + direction * nearest, 2e-3));
            ASSERT_NEAR(hit->distance, Length(direction) * nearest, 2e-3);
            ASSERT_EQ(hit->meshObject, nullptr);
        }
        // Without this the comparison could pass with nearly every ray missing.
        EXPECT_GT(hits, 30);
    }

    // Follows a line from the point along the first edge's direction u and flips the answer at
    // each side it crosses, so notched outlines work too. In a square with corners at 1 and -1
    // around the point, the side from (1, -1) to (1, 1) has a cross product of 2 and ends above
    // the line, so it flips. The side from (-1, 1) to (-1, -1) also has 2 but ends below, so it
    // does not. One flip means inside. The first two corners must differ, or u is zero.
    static bool Encloses(const std::vector<Vec>& points, const MeshPolygon& polygon, Vec normal, Vec point) {
        const Vec u = points[polygon.points[1]] - points[polygon.points[0]], v = Cross(normal, u);
        bool inside = false;
        Vec a = points[polygon.points.back()] - point;
        for (const int corner : polygon.points) {
            const Vec b = points[corner] - point;
            if ((Dot(a, v) > 0) != (Dot(b, v) > 0) && (Dot(Cross(a, b), normal) > 0) == (Dot(b, v) > 0)) {
                inside = !inside;
            }
            a = b;
        }
        return inside;
    }

    Mesh Foliage(int leaves) {
        Mesh mesh;
        for (int leaf = 0; leaf < leaves; ++leaf) {
            // Centres within 0.6 and corners within 0.4 of them keep all leaves within 1 of the
            // origin on each axis, where the rays above are aimed.
            const Vec centre = RandomVec(0.6);
            AddPolygon(mesh, {centre + RandomVec(0.4), centre + RandomVec(0.4), centre + RandomVec(0.4)});
        }
        return mesh;
    }

    const QZSpatialQueryFuncs& service = *FindService<QZSpatialQueryFuncs>();
    // The fixed seed and a new fixture for each test give the same meshes and rays on every run
    // with one standard library.
    std::mt19937 random{1};
};

TEST_F(SpatialQuery, FindsTheNearestHitInDenseFoliage) { ExpectAgreementWithBruteForce(Add(Foliage(600))); }

TEST_F(SpatialQuery, FindsPolygonsWhoseCentroidsCoincide) {
    Mesh mesh = Foliage(60);
    // Swapping two corners turns the triangle over but leaves its centroid in place, so no split
    // by centroid can part the two. The loop runs over a copy because the body appends to the same
    // vector.
    for (MeshPolygon back : std::vector{mesh.polygons}) {
        std::swap(back.points[0], back.points[1]);
        mesh.polygons.push_back(back);
    }
    ExpectAgreementWithBruteForce(Add(mesh));
}

TEST_F(SpatialQuery, FindsAllOfALargePolygonAndNothingInItsNotches) {
    for (const double notch : {0.0, 0.7}) {
        std::vector<Vec> corners;
        for (int i = 0; i < 200; ++i) {
            const double angle = std::numbers::pi * i / 100;
            // The integer division alternates the radius in runs of ten corners: i = 5 gives 1, i
            // = 15 gives 1 - 0.7 = 0.3. With a notch of 0 the outline is a plain 200-sided
            // polygon.
            corners.push_back(Vec{std::cos(angle), 0, std::sin(angle)} * (1 - i / 10 % 2 * notch));
        }
        Mesh mesh;
        AddPolygon(mesh, corners);
        ExpectAgreementWithBruteForce(Add(mesh));
    }
}

TEST_F(SpatialQuery, FollowsAMovedTurnedAndScaledItemInEitherSpace) {
    Item& object = Add(Foliage(100));
    object.position = {3, -2, 5};
    object.rotation = {0.4, -1.1, 2};
    // The negative factor mirrors the object, which reverses the winding of its polygons, and the
    // unequal factors stretch it differently along each axis.
    object.scaling = {2, 0.5, -1.5};
    SendMasterEvent(MasterEventItemTransform, object.id);
    ExpectAgreementWithBruteForce(object);

    // Neither change of space waits for the end of the pass.
    object.mesh->deformed = object.mesh->points;
    SendMasterEvent(MasterEventItemTransform, object.id);
    ExpectAgreementWithBruteForce(object);
    object.mesh->deformed.clear();
    // Without an item the event concerns every object.
    SendMasterEvent(MasterEventItemTransform);
    ExpectAgreementWithBruteForce(object);
}

TEST_F(SpatialQuery, GivesATieToThePolygonOnTheLeftFromEitherSide) {
    Mesh mesh;
    // Both triangles lie in the plane y = 0 and cover the world's origin, through which each ray
    // passes. The first reaches from x = -1 to 7, the second from 1 to -7, so the second lies
    // further left and must win from either side.
    AddPolygon(mesh, {{-1, 0, -1}, {7, 0, -1}, {-1, 0, 3}});
    AddPolygon(mesh, {{1, 0, -1}, {-7, 0, -1}, {1, 0, 3}});
    const Item& object = Add(mesh);
    for (const Vec origin : {Vec{-2, 1, 0}, Vec{2, 1, 0}, Vec{0, -1, 0}}) {
        // The plane is met at exactly 1/1024 of the direction. A power of two keeps rounding from
        // breaking the tie.
        EXPECT_EQ(PolygonOf(Cast(object.id, origin, origin * -1024).value()), 1);
    }
}

TEST_F(SpatialQuery, FindsTheNearerHalfOfAFoldedQuad) {
    Mesh mesh;
    // The corners are not in one plane: the quad folds along the line between (0, 0, 1) and (0, 0,
    // -1), and its height there is half the distance from x = 0. At y = 0.5 the halves are met at
    // x = 1 and x = -1. From x = 5 the nearer is 4 away and the farther 6, and the other side
    // mirrors this.
    AddPolygon(mesh, {{-2, 1, 0}, {0, 0, 1}, {2, 1, 0}, {0, 0, -1}});
    const Item& object = Add(mesh);
    EXPECT_NEAR(Cast(object.id, {5, 0.5, 0}, {-1, 0, 0}).value().distance, 4, 1e-3);
    EXPECT_NEAR(Cast(object.id, {-5, 0.5, 0}, {1, 0, 0}).value().distance, 4, 1e-3);
}

TEST_F(SpatialQuery, ReportsPointsOnTheCallersRayEvenAlongAnAxisOrFromTheSurface) {
    const Item& grid = Add(GridMesh(4, 4, 4, 4));
    // The numbers fit an offset of 1e-5 on each part of the direction. The downward part becomes
    // -0.99999, the plane is met after 2 / 0.99999 = 2.00002 steps, and on the caller's own ray
    // that is y = -2e-5, with x and z unchanged.
    EXPECT_THAT(Vec::From(Cast(grid.id, {1, 2, 0.5}, kDown).value().point), IsNear(Vec{1, -2e-5, 0.5}, 1e-6));
    EXPECT_TRUE(Cast(grid.id, {0.3, 2, 0.1}, {-1e-5F, -1, -1e-5F})) << "the offset cancels";
    // A ray that starts on the surface hits it at distance 0, while one that starts just below and
    // leads away misses. A NaN in the origin counts as a miss.
    EXPECT_EQ(Cast(grid.id, {0.3, 0, 0.1}, kDown).value().distance, 0);
    EXPECT_FALSE(Cast(grid.id, {0.3, -1e-3, 0.1}, kDown));
    EXPECT_FALSE(Cast(grid.id, {0.3, 1, NAN}, kDown));
}

TEST_F(SpatialQuery, SurvivesBrokenAndLopsidedMeshes) {
    Mesh mesh = Floor(2);
    // The last two values are close to the largest single-precision number, so sums or differences
    // of them overflow there.
    for (const double bad : {double{NAN}, double{INFINITY}, 3e38, -3e38}) {
        AddPolygon(mesh, {{bad, 0, 0}, {bad, 1, 0}, {bad, bad, 1}, {bad, 0, 1}, {bad, 2, bad}});
    }
    // Polygons with no, one or two corners have no area and must not keep the floor at height 2
    // from being found.
    AddPolygon(mesh, {});
    AddPolygon(mesh, {{0, 5, 0}});
    AddPolygon(mesh, {{0, 5, 0}, {1, 5, 1}});
    // Every split in space takes one polygon off these.
    for (double size = 1e-36; size < 1e36; size *= 2.5) {
        for (const Vec at : kIdentity) AddPolygon(mesh, {at * -size, at * -size, at * -size});
    }
    EXPECT_EQ(Height(Add(mesh)), 2);
}

TEST_F(SpatialQuery, TakesFacesAlwaysAndPatchesOfSubpatchObjects) {
    Mesh mesh = Floor(1);
    mesh.hasFrozenStage = false;
    AddPolygon(mesh, Floor(2).points, PolygonType::Patch);
    // The grid lists its points row by row, so the copied corners are reordered to run around the
    // patch instead of crossing it.
    mesh.polygons[1].points = {4, 5, 7, 6};
    AddPolygon(mesh, {{-9, 3, -9}, {9, 3, -9}, {0, 3, 9}}, PolygonType::Curve);
    const Item& plain = AddObject("Plain", mesh);
    mesh.subpatch = true;
    const Item& subpatch = AddObject("Subpatch", mesh);
    // Leaves only the curve at height 3, which must not be hit although it is the highest polygon
    // in the other two objects as well.
    mesh.polygons.erase(mesh.polygons.begin(), mesh.polygons.end() - 1);
    const Item& curve = AddObject("Curve", mesh);
    EXPECT_EQ(Height(plain), kMiss) << "not announced yet";

    AnnounceScene();
    EXPECT_EQ(Height(plain), 1);
    EXPECT_EQ(Height(subpatch), 2);
    EXPECT_EQ(Height(curve), kMiss);
    EXPECT_EQ(Height(Add({})), kMiss);
    EXPECT_EQ(Height(AddItem(ItemType::Light, "Light")), kMiss);
    EXPECT_FALSE(Cast(0, {}, kDown));
}

TEST_F(SpatialQuery, AnswersNothingToACallWithoutItsArrays) {
    const Item& floor = Add(Floor(1));
    const QZItemID items[] = {0, floor.id, Add({}).id, AddItem(ItemType::Light, "Light").id};
    const double origin[] = {0.3, 10, 0.1}, direction[] = {0, -1, 0};
    SpatialQueryHit hit{.distance = kMiss};
    // An unknown item, a usable floor, an empty mesh and a light all have to give 0 here,
    // whichever argument is null.
    for (const QZItemID item : items) {
        EXPECT_EQ(service.castRay(nullptr, item, nullptr, direction, &hit), 0) << item;
        EXPECT_EQ(service.castRay(nullptr, item, origin, nullptr, &hit), 0) << item;
        EXPECT_EQ(service.castRay(nullptr, item, origin, direction, nullptr), 0) << item;
    }
    EXPECT_EQ(hit.distance, kMiss);
    EXPECT_EQ(Height(floor), 1);
    service.listItems(nullptr);
}

TEST_F(SpatialQuery, ReadsTransformsWhenEventsSaySo) {
    Item& object = Add(Floor());
    // The height runs from 1 at time 0 to 5 at time 4, so it equals the time plus 1. Setting it
    // sends no event, hence the height of 0 that follows.
    object.position = Track::Keyed({{0, {0, 1, 0}}, {4, {0, 5, 0}}});
    EXPECT_EQ(Height(object), 0);
    for (const auto code : {MasterEventItemTransform, MasterEventItemChange, MasterEventRefreshAll}) {
        SetTime(CurrentTime().time + 1);
        SendMasterEvent(code, object.id);
        EXPECT_EQ(Height(object), CurrentTime().time + 1);
    }
    double time = 0.5;
    // This event brings its own time: 0.5 gives 1.5 although the scene's time is already 3.
    SendTopic(kMasterEventTopic, MasterEventTimeChange, &time);
    EXPECT_EQ(Height(object), 1.5);

    object.scaling = {1, 0, 1};
    SendMasterEvent(MasterEventItemTransform);
    EXPECT_EQ(Height(object), 4) << "under a singular matrix the ray starts at the object's origin";
}

TEST_F(SpatialQuery, RebuildsAChangedMeshOncePerPassUnlessAsked) {
    Item& object = Add(Floor(1));
    EXPECT_EQ(Height(object), 1);

    *object.mesh = Floor(2);
    SendMasterEvent(MasterEventMeshChange, object.id);
    // For an object that is not acquired, a mesh change only marks the mesh as out of date. Casts
    // keep the old one until the pass ends.
    EXPECT_EQ(Height(object), 1);
    SendMasterEvent(MasterEventPassEnd);
    EXPECT_EQ(Height(object), 2);

    *object.mesh = Floor(3);
    SendMeshEvent(object.id, MeshEvent::Selected);
    // A change of selection does not mark the mesh, so asking for an update rebuilds nothing.
    // After the plain mesh event below, the same call rebuilds at once.
    service.updateItem(object.id);
    EXPECT_EQ(Height(object), 2);
    SendMeshEvent(object.id);
    service.updateItem(object.id);
    EXPECT_EQ(Height(object), 3);

    *object.mesh = {};
    SendMeshEvent(object.id);
    service.updateItem(object.id);
    EXPECT_EQ(Height(object), kMiss);
    *object.mesh = Floor(4);
    // The service holds no polygons for this object, so the cast itself looks at the mesh again,
    // without an event.
    EXPECT_EQ(Height(object), 4);
}

TEST_F(SpatialQuery, FollowsTheDeformationOfAnObjectWhileItIsAcquired) {
    Item& object = Add(Floor());
    const auto deform = [&](double height, MasterEventCode code) {
        object.mesh->deformed = Floor(height).points;
        SendMasterEvent(code, object.id);
        return Height(object);
    };
    // A release without an acquisition must not take the count below zero. If it did, the two
    // acquisitions would leave 1, the next release would end the following, and the step to height
    // 4 would fail.
    service.releaseItem(object.id);
    service.acquireItem(object.id);
    service.acquireItem(object.id);
    EXPECT_EQ(deform(1, MasterEventItemRefresh), 1);
    // An item refresh is honoured once per pass, but an item change is followed even within the
    // same pass.
    EXPECT_EQ(deform(2, MasterEventItemRefresh), 1) << "in the same pass";
    EXPECT_EQ(deform(3, MasterEventItemChange), 3);
    service.releaseItem(object.id);
    EXPECT_EQ(deform(4, MasterEventMeshChange), 4);
    service.releaseItem(object.id);
    // Starts a new pass, so that the refresh is ignored because nothing holds the object any more
    // and not because one has already been used.
    SendMasterEvent(MasterEventPassEnd);
    EXPECT_EQ(deform(5, MasterEventItemRefresh), 4);
}

TEST_F(SpatialQuery, ForgetsItemsButStillListsThem) {
    Item& first = Add(Floor(1));
    const Item& second = Add(Floor(2));
    EXPECT_THAT(Listed(), UnorderedElementsAre(first.id, second.id)) << "before any transform event";

    first.position = {0, 5, 0};
    AddObject("Third", Floor());
    SendMasterEvent(MasterEventItemTransform);
    // The third object is counted because the transform event made the service read its space, but
    // it is not listed, since no event has said that it is in the scene.
    EXPECT_EQ(service.countItems(), 3U);
    EXPECT_EQ(Height(first), 6);
    // Forgetting drops both mesh and transform. The next cast reads the mesh again but not the
    // transform, which gives 1 instead of 1 + 5 = 6. The removed object cannot be read again and
    // is missed.
    service.forgetItem(first.id);
    SendMasterEvent(MasterEventItemRemoved, second.id);
    SendMasterEvent(MasterEventPassEnd);
    EXPECT_EQ(Height(first), 1) << "its transform is forgotten too";
    EXPECT_EQ(Height(second), kMiss);
    EXPECT_THAT(Listed(), UnorderedElementsAre(first.id, second.id));
}

TEST(SpatialQueryEvents, EnterTheItemsThatTheyConcern) {
    enum Target { kNone, kFrozen, kUnfrozen, kLight };
    struct Case {
        MasterEventCode code;
        Target target;
        bool acquired;
        bool updatedInThisPass;
        std::vector<Target> listed;  ///< Those that the event says are in the scene.
        std::uint32_t counted;       ///< At least as many as are listed, and those whose space it read.
    };
    // The table separates two things an event can do: say that an item is in the scene, which
    // lists it, and make the service read its space, which only counts it. Objects without a
    // frozen stage are entered by fewer events, and for a refresh only if they are acquired and
    // not yet updated in the pass.
    const Case cases[] = {
        {MasterEventItemAdded, kFrozen, false, false, {kFrozen}, 1},
        {MasterEventItemAdded, kUnfrozen, true, false, {}, 0},
        {MasterEventItemChange, kFrozen, false, false, {kFrozen}, 1},
        {MasterEventItemChange, kUnfrozen, false, false, {}, 0},
        {MasterEventItemChange, kUnfrozen, true, false, {}, 1},
        {MasterEventMeshChange, kUnfrozen, true, false, {}, 1},
        {MasterEventItemTransform, kFrozen, false, false, {}, 1},
        {MasterEventItemTransform, kNone, false, false, {}, 2},
        {MasterEventRefreshAll, kNone, false, false, {kFrozen, kUnfrozen}, 2},
        {MasterEventItemRefresh, kUnfrozen, true, false, {kUnfrozen}, 1},
        {MasterEventItemRefresh, kUnfrozen, false, false, {}, 0},
        {MasterEventItemRefresh, kUnfrozen, true, true, {}, 0},
        {MasterEventItemRefresh, kLight, true, false, {}, 0},
        {MasterEventItemRemoved, kFrozen, true, false, {}, 0},
        {MasterEventPassEnd, kNone, false, false, {}, 0},
    };
    for (const Case& test : cases) {
        // A new host for each case keeps items entered by one event from being counted in the
        // next.
        const TestHost host;
        Mesh unfrozen = Floor();
        unfrozen.hasFrozenStage = false;
        const QZItemID ids[] = {0, AddObject("Frozen", Floor()).id, AddObject("Unfrozen", unfrozen).id,
                                AddItem(ItemType::Light, "Light").id};
        const auto& service = *FindService<QZSpatialQueryFuncs>();
        const QZItemID item = ids[test.target];
        if (test.acquired) service.acquireItem(item);
        if (test.updatedInThisPass) service.updateItem(item);
        SendMasterEvent(test.code, item);

        const std::string what = std::to_string(test.code) + " for " + std::to_string(test.target);
        EXPECT_EQ(service.countItems(), test.counted) << what;
        // The extra place keeps the array non-null for a count of 0. It stays 0 like the other
        // unused places, and the expected list is padded with zeros to the same length.
        std::vector<QZItemID> listed(service.countItems() + 1);
        service.listItems(listed.data());
        std::vector<QZItemID> expected;
        for (const Target target : test.listed) expected.push_back(ids[target]);
        expected.resize(listed.size());
        EXPECT_THAT(listed, testing::UnorderedElementsAreArray(expected)) << what;
    }
}

TEST_F(SpatialQuery, EndsWithTheSceneAndReturnsWithTheNextEvent) {
    Item& object = Add(Floor(1));
    object.position = {0, 5, 0};
    EXPECT_EQ(Height(object), 1);
    SpatialQueryClient* const client = service.createHandle();
    EXPECT_NE(client, nullptr);
    TakeCommands();

    SendMasterEvent(MasterEventTeardown);
    // After the teardown the service's functions can still be called, but they find nothing and
    // give out no handle. A handle made earlier can still be destroyed.
    EXPECT_THAT(TakeServicesGivenBack(), ElementsAre(QZSpatialQueryFuncs::kName));
    EXPECT_EQ(Height(object), kMiss);
    EXPECT_EQ(service.createHandle(), nullptr);
    EXPECT_THAT(Listed(), IsEmpty());
    service.updateItem(object.id);
    service.destroyHandle(client);

    // The first event only asks the host to start the master again, so the transform stays unread
    // and the mesh lies at its own height of 1. The second is processed and adds the object's 5.
    SendMasterEvent(MasterEventItemTransform);
    EXPECT_THAT(TakeCommands(), ElementsAre("ActivateMasterUnique .spqmaster"));
    EXPECT_EQ(Height(object), 1) << "the first event is dropped";
    SendMasterEvent(MasterEventItemTransform);
    EXPECT_EQ(Height(object), 6);
}

TEST_F(SpatialQuery, CanBeCalledFromWithinItsOwnQuestionsToTheHost) {
    Item& object = Add(Floor(1));
    std::vector<double> heights;
    // The host runs this while the service is asking for the object's transform. The mesh event
    // and the cast then enter the service a second time on the same thread, and the cast must come
    // back as a miss instead of waiting for itself.
    object.modifier = [&](double, Pose&) {
        SendMeshEvent(object.id);
        heights.push_back(Height(object));
    };
    EXPECT_EQ(Height(object), 1);
    AnnounceScene();
    // The list must not be empty, or the modifier never ran and the test showed nothing.
    EXPECT_THAT(heights, testing::AllOf(testing::Not(IsEmpty()), testing::Each(kMiss)));
}

TEST_F(SpatialQuery, CastsOnManyThreadsWhileEventsArrive) {
    const Item& object = Add(Floor(1));
    std::atomic<bool> done = false;
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i) {
        threads.emplace_back([&] {
            for (; !done; std::this_thread::yield()) {
                // While events remove or rebuild the object a cast may miss, but it must not
                // return a height that the floor never had.
                EXPECT_THAT(Height(object), testing::AnyOf(1, kMiss));
                SendMeshEvent(object.id);
            }
        });
    }
    for (int round = 0; round < 50; ++round) {
        service.acquireItem(object.id);
        for (const auto code :
             {MasterEventMeshChange, MasterEventPassEnd, MasterEventItemRefresh, MasterEventItemRemoved,
              MasterEventRefreshAll, MasterEventTeardown, MasterEventItemAdded}) {
            SendMasterEvent(code, object.id);
            std::this_thread::yield();
        }
    }
    done = true;
    // The threads use this function's locals by reference, so they have to end before it does.
    for (std::thread& thread : threads) thread.join();
    // Whatever state the last events leave behind, a cast on the quiet scene finds the floor
    // again.
    EXPECT_EQ(Height(object), 1);
}

TEST(SpatialQueryActivation, AnswersByHostKindVersionAndName) {
    const TestHost host;
    const auto activate = [](const char* asked, std::int32_t version) {
        GlobalServiceRecord record{asked};
        const auto result = Activate("Global", QZSpatialQueryFuncs::kName, version, &record).value();
        // The commands are taken with each call, so the last number shows whether this activation
        // asked for a master. It does so even for an unknown name, but not in the modelling host
        // or for a wrong version.
        return std::tuple{result, record.table != nullptr, TakeCommands().size()};
    };
    Options().kind = HostKind::Modelling;
    EXPECT_EQ(activate(QZSpatialQueryFuncs::kName, 2), std::tuple(ActivateResult::Ready, false, 0U));
    Options().kind = HostKind::Stage;
    EXPECT_EQ(activate(QZSpatialQueryFuncs::kName, 2), std::tuple(ActivateResult::WrongVersion, false, 0U));
    EXPECT_EQ(activate("Other", 1), std::tuple(ActivateResult::MissingService, false, 1U));
    EXPECT_EQ(activate(QZSpatialQueryFuncs::kName, 1), std::tuple(ActivateResult::Ready, true, 1U));
    EXPECT_EQ(FindService<QZSpatialQueryFuncs>(QZSpatialQueryFuncs::kFirstName), FindService<QZSpatialQueryFuncs>());

    EXPECT_THAT(RunningMasters(), ElementsAre(".spqmaster"));
    // The master runs already, so creating it again yields an empty handler.
    EXPECT_FALSE(Handler<MasterHandler>{".spqmaster"}) << "a second instance";
}

TEST(SpatialQueryActivation, DoesWithoutAnyOneService) {
    for (const char* name : {ItemInfo::kName, ObjectInfo::kName, TimeInfo::kName, CommandInterface::kName}) {
        const TestHost host{{.withheld = {name}}};
        const QZItemID object = AddObject("Floor", Floor()).id;
        const auto& service = *FindService<QZSpatialQueryFuncs>();
        // The calls from here to the update may each meet the withheld service and have to return
        // all the same.
        service.acquireItem(object);
        AnnounceScene();
        AdvanceScene(1);
        service.updateItem(object);

        const double origin[] = {0.3, 1, 0.1}, direction[] = {0, -1, 0};
        SpatialQueryHit hit;
        // Without item or object information there is no mesh to hit. Lacking the time or the
        // command interface, the service can still cast.
        const bool needed = name == ItemInfo::kName || name == ObjectInfo::kName;
        EXPECT_EQ(service.castRay(nullptr, object, origin, direction, &hit), needed ? 0 : 1) << name;
    }
}

}  // namespace
}  // namespace standin
