#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "standin/core/threads.h"
#include "standin/nodes/nodes.h"
#include "standin/render/tracer.h"
#include "tests/raycast/ray_cast_fixture.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr double kClose = 1e-3;

class RayCastOutputs : public RayCast {
protected:
    double Distance() const { return Read("Distance").Scalar(); }

    std::vector<std::string> WithValue() const {
        std::vector<std::string> names;
        for (NodeOutput* output : node.outputs) {
            if (output->Evaluate(spot).isSet) names.push_back(output->name);
        }
        return names;
    }

    /// The Inside output through the service and through the tracer.
    std::pair<int, int> Inside(Vec origin, Vec direction, Tracer::Hits hits = Tracer::Hits::WithPolygon) {
        Settings().Set(kDirection, direction);
        server.NewTime(0);
        origin.Store(spot.worldPosition);
        const Tracer tracer{hits};
        NodeAccess traced = spot;
        traced.trace = tracer.Context();
        return {Read("Inside").Integer(), node.Output("Inside").Evaluate(traced).Integer()};
    }
};

TEST_F(RayCastOutputs, DescribeTheNearestHit) {
    AddFloor(-3);
    const Item& cube = Add("Cube", CubeMesh(2), {0, 1, 0});
    Add("Twin", CubeMesh(2), {0, 1, 0});
    ChooseAll();
    EXPECT_THAT(WithValue(),
                ElementsAre("Distance", "Intersect", "Clipped Ray", "Hit Normal", "Hit Smooth", "Inside", "Object"));
    EXPECT_NEAR(Distance(), 3, 1e-4);
    EXPECT_THAT(Read("Intersect").vector, IsNear(Vec{0.3, 2, 0.1}, 1e-4));
    EXPECT_THAT(Read("Clipped Ray").vector, IsNear(Vec{0, -3.001, 0}, 1e-4));
    EXPECT_THAT(Read("Hit Normal").vector, IsNear(Vec{0, 1, 0}));
    // A cube's vertex normals point away from its centre.
    EXPECT_THAT(Read("Hit Smooth").vector, IsNear(Vec{0.3, 1, 0.1} * (1 / std::sqrt(3)), 1e-4));
    EXPECT_EQ(Read("Object").item, cube.id) << "the lower ID of the two";
}

TEST_F(RayCastOutputs, DescribeAHitOnATurnedObjectInTheWorld) {
    Item& cube = Add("Cube", CubeMesh(2), {0, 1, 0});
    cube.rotation = {0.3, 0.2, 0.1};
    SendMasterEvent(MasterEventItemTransform, cube.id);
    ChooseAll();
    const Placement placement = cube.PlacementAt(0);
    const Vec centre = placement.PointToWorld({});
    const Vec top = Normalized(placement.PointToWorld({0, 1, 0}) - centre);

    const Vec hit = Read("Intersect").vector;
    EXPECT_NEAR(Dot(hit - centre, top), 1, 1e-4) << "on the top face";
    EXPECT_THAT(hit, IsNear(Vec{0.3, hit.y, 0.1}));
    EXPECT_THAT(Read("Hit Normal").vector, IsNear(top, 1e-5));
    // Vertex normals point away from the centre, at the corners of a cube of size 2.
    EXPECT_THAT(Read("Hit Smooth").vector, IsNear((hit - centre) * (1 / std::sqrt(3)), 1e-4));

    // A longer direction lengthens Clipped Ray, but not Distance.
    Settings().Set(kDirection, Vec{0, -2, 0});
    server.NewTime(0);
    EXPECT_NEAR(Distance(), 5 - hit.y, 1e-4);
    EXPECT_THAT(Read("Clipped Ray").vector, IsNear(Vec{0, -2 * (5.002 - hit.y), 0}, 1e-4));
}

TEST_F(RayCastOutputs, DescribeAMissAndNeverHitTheShadedItem) {
    spot.item = AddFloor(0).id;
    ChooseAll();
    EXPECT_EQ(WithValue().size(), 8U);
    EXPECT_FALSE(Read("Clipped Ray").isSet);
    EXPECT_EQ(Distance(), -1);
    EXPECT_EQ(Read("Intersect").vector, kObjectPosition);
    for (const char* zero : {"Hit Normal", "Hit Smooth", "Inside", "Object", "Nearest Point Index", "Polygon Index"}) {
        EXPECT_EQ(Read(zero).vector, Vec{}) << zero;
    }
    Scene().loading = 1;
    EXPECT_THAT(WithValue(), IsEmpty());
}

TEST_F(RayCastOutputs, PreferInputsToSettings) {
    AddFloor(0).mesh->hasFrozenStage = false;
    AnnounceScene();
    ChooseAll();
    EXPECT_THAT(Read("Hit Normal").vector, IsNear(Vec{0, 1, 0}));

    Settings().Set(kAutomaticOrigin, 0);
    Settings().Parameter(kOrigin).SetTexture(
        [](double, const SpotRecord* at) { return at ? Vec::From(at->worldPosition) * 2 : Vec{}; });
    EXPECT_NEAR(Distance(), 10, kClose);
    Feed("Ray Origin", {1, 4, 2});
    EXPECT_NEAR(Distance(), 4, kClose);
    Settings().Set(kOffset, 1);
    EXPECT_NEAR(Distance(), 5, kClose);
    Settings().Set(kDirection, Vec{0, -2, 0});
    EXPECT_NEAR(Distance(), 6, kClose) << "the offset grows with the direction";
    Feed("Offset", {-1});
    Feed("Ray Direction", {4, -3, 0});
    EXPECT_NEAR(Distance(), 5.0 / 3, kClose);

    Settings().Set(kRange, 1.67);
    EXPECT_THAT(WithValue(), ElementsAre("Inside")) << "the range counts from a little before the start";
    Feed("Range", {1.68});
    EXPECT_NEAR(Distance(), 5.0 / 3, kClose);
}

TEST_F(RayCastOutputs, PlaceAnItemInItsParentsSpace) {
    AddFloor(1);
    Item& parent = AddItem(ItemType::Light, "Parent");
    parent.position = {1, 6, 3};
    parent.rotation = {0.5, 0.3, -0.2};
    parent.scaling = {2, 1, 3};
    Item& child = AddItem(ItemType::Camera, "Child");
    child.parent = parent.id;
    child.position = {1, 1, 1};
    ChooseAll();
    spot = {.item = child.id};

    const Vec above = child.PlacementAt(0).position;
    EXPECT_THAT(parent.PlacementAt(0).PointToWorld(Read("Intersect").vector), IsNear(Vec{above.x, 1, above.z}, kClose));

    parent.scaling = {0, 1, 1};
    server.NewTime(0);
    EXPECT_EQ(Read("Intersect").vector, Vec{});
}

TEST_F(RayCastOutputs, FollowADeformingObjectAndAnimatedSettings) {
    Item& floor = AddFloor(0);
    floor.mesh->deformed = floor.mesh->points;
    ChooseAll();
    Settings().Parameter(kOffset).Animate(Track::Keyed({{0, {}}, {4, {40, 0, 0}}}));
    for (const double time : {1, 2}) {
        for (Vec& point : floor.mesh->deformed) point.y = time;
        AdvanceScene(time);
        server.NewTime(time);
        EXPECT_NEAR(Distance(), 5 + 9 * time, kClose);
    }
}

TEST_F(RayCastOutputs, CastNothingFromWithinANewTime) {
    Item& floor = AddFloor(0);
    ChooseAll();
    int asked = 0;
    floor.modifier = [&](double, Pose&) {
        ++asked;
        server.NewTime(0);
        EXPECT_EQ(Read("Intersect").vector, kObjectPosition);
        EXPECT_EQ(Read("Object").item, 0U);
        ParallelFor(2, [&](int) { EXPECT_NEAR(Distance(), 5, kClose) << "other threads go on"; });
    };
    ParallelFor(2, [&](int) { server.RenderSlots().newTime(server.Get(), 0, 0); });
    EXPECT_EQ(asked, 0);
    server.NewTime(0);
    EXPECT_GT(asked, 0);
}

TEST_F(RayCastOutputs, ComeFromTheTracerWhereThereIsOne) {
    AddFloor(1);
    server.NewTime(0);
    const Tracer tracer;
    spot.trace = tracer.Context();
    spot.normals[2][1] = 1;
    Feed("Offset", {3});
    Feed("Range", {1});
    EXPECT_THAT(WithValue(), ElementsAre("Distance", "Intersect", "Inside"));
    EXPECT_NEAR(Distance(), 4.000001, 3e-7) << "though nothing is chosen";
    EXPECT_EQ(Read("Inside").Integer(), 0);

    Settings().Set(kAutomaticOrigin, 0);
    Settings().Set(kOrigin, Vec{2, 4, 1});
    Settings().Set(kRange, 3);
    ChooseAll();
    EXPECT_EQ(Distance(), 3);
    EXPECT_EQ(Read("Inside").Integer(), 1);
    Feed("Ray Origin", {3, 4.5, 1});
    EXPECT_EQ(Distance(), -1);
    EXPECT_THAT(Read("Intersect").vector, IsNear(Vec{3, 1, 1}));
    Feed("Ray Direction", {0, 1, 0});
    EXPECT_EQ(Read("Intersect").vector, kObjectPosition);

    AllocationFault().After(0);
    EXPECT_EQ(Distance(), -1);
    const TraceContext empty{};
    spot.trace = &empty;
    EXPECT_THAT(WithValue(), IsEmpty());
}

TEST_F(RayCastOutputs, TellInsideFromOutsideAtAnyPlaceAndScale) {
    Item& cube = Add("Cube", CubeMesh(1));
    cube.rotation = {0.3, 0.2, 0.1};
    ChooseAll();
    std::mt19937 random{1};
    std::normal_distribution<double> normal;
    const std::pair<double, double> cases[] = {{0, 1}, {0, 3000}, {1e5, 40}, {-3e6, 500}};
    for (const auto& [place, size] : cases) {
        const Vec centre{place, place, place};
        cube.position = centre;
        cube.scaling = {size, size, size};
        cube.mesh->deformed = place > 0 ? cube.mesh->points : std::vector<Vec>{};
        AnnounceScene();
        for (int ray = 0; ray < 40; ++ray) {
            const Vec direction = Normalized({normal(random), normal(random), normal(random)});
            const Vec within = centre + Vec{0.1, 0.2, -0.1} * size;
            EXPECT_EQ(Inside(within, direction), std::pair(1, 1)) << place << ' ' << size;
            EXPECT_EQ(Inside(within - direction * (3 * size), direction), std::pair(0, 0)) << place << ' ' << size;
        }
    }
}

TEST_F(RayCastOutputs, TellInsideFromOutsideOfAUnitCubeFarAwayWhenHitsNameNoPolygon) {
    Item& cube = Add("Cube", CubeMesh(1));
    ChooseAll();
    std::mt19937 random{2};
    std::normal_distribution<double> normal;
    for (const double place : {0.0, 1.0, 1e3, 1e5, -1e5}) {
        const Vec centre{place, place, place};
        cube.position = centre;
        AnnounceScene();
        const Vec within = centre + Vec{0.1, 0.2, -0.1};
        for (int ray = 0; ray < 40; ++ray) {
            const Vec direction =
                ray < 3 ? kIdentity[ray] : Normalized({normal(random), normal(random), normal(random)});
            EXPECT_EQ(Inside(within, direction, Tracer::Hits::WithoutPolygon), std::pair(1, 1)) << place;
            EXPECT_EQ(Inside(within - direction * 3, direction, Tracer::Hits::WithoutPolygon), std::pair(0, 0))
                << place;
        }
    }
}

TEST_F(RayCastOutputs, CountOneCrossingWhereARayEntersAFarCubeWithinRoundingOfAnEdge) {
    const Vec centre{1e5, 1e5, 1e5};
    Add("Cube", CubeMesh(1), centre);
    // Its sides are as near in the world as an edge's two faces, yet the service, which holds it in its own space,
    // tells them apart.
    Add("Wall", CubeMesh(1), {0, 1e4, 0}).scaling = {1, 0.004, 1};
    AnnounceScene();
    ChooseAll();
    for (const Vec direction : {Normalized({0.1, 1, 0.2}), Normalized({0.1, -1, 0.2})}) {
        EXPECT_EQ(Inside(Vec{0.1, 1e4, 0.05} - direction * 3, direction).first, 0) << direction.y;
    }
    // Into a face of a unit cube, far nearer to one of its edges than floats tell apart at 1e5, and out through another
    // face away from its edges. The last slope runs at about 1 degree to the face beside the edge, so nearly along it
    // that a search from a rounded start meets that face again and again. From outside, the service's road only: the
    // stand-in's tracer starts its rays from single precision, and this near an edge it can let one slip past both
    // faces.
    const std::pair<double, double> slopes[] = {{0.2, 0.3}, {0.2, 0.8}, {0.5, 0.3}, {0.5, 0.8}, {0.02, 0.1}};
    for (const double entered : {1e-5, 1e-3}) {
        for (int face = 0; face < 3; ++face) {
            for (int turn = 1; turn < 3; ++turn) {
                const int across = (face + turn) % 3, along = 3 - face - across;
                for (const double sign : {-1.0, 1.0}) {
                    const Vec outward = kIdentity[face] * sign, toEdge = kIdentity[across] * sign;
                    const Vec entry = centre + outward * 0.5 + toEdge * (0.5 - entered);
                    for (const auto& [fromEdge, sideways] : slopes) {
                        const Vec direction =
                            Normalized(outward * -1 - toEdge * fromEdge + kIdentity[along] * sideways);
                        const std::string what = std::to_string(entered) + " from the edge " + std::to_string(face) +
                                                 ' ' + std::to_string(across) + ' ' + std::to_string(sign) + ' ' +
                                                 std::to_string(fromEdge);
                        EXPECT_EQ(Inside(entry + direction * 0.2, direction), std::pair(1, 1)) << what;
                        EXPECT_EQ(Inside(entry - direction * 2, direction).first, 0) << what;
                    }
                }
            }
        }
    }
}

TEST_F(RayCastOutputs, CountEveryCrossingOfAnObjectWhereverTheRayStarts) {
    struct Box {
        Vec centre;
        Vec size;
    };
    struct Case {
        std::vector<Box> boxes;
        Vec aim;        ///< The middle of a square grid of parallel rays, across the ray.
        double spread;  ///< From the grid's middle to its sides.
        Vec direction;
        double distance;  ///< From the aim back to the starts.
    };
    const Vec far{1e5, 1e5, 1e5};
    // Not along a line of small whole ratios, on which float starts could pass exactly through edges.
    const Vec down{0, 0, -1}, slanted = Normalized({0.35, 0.65, -0.67});
    const Vec small = Vec{1, 1, 1} * 0.05, unit{1, 1, 1}, slab{100, 100, 0.05}, wall{10, 10, 0.2};
    const Case cases[] = {
        {{{{}, small}}, {}, 0.0125, down, 1e5},
        {{{{}, small}}, {}, 0.0125, slanted * -1, 1e5},
        {{{{}, small}}, {}, 0.0125, down, 0},
        // As thin along the ray, but wide enough to be hit by a ray that is a little off its aim.
        {{{{}, slab}}, {}, 25, down, 1e5},
        {{{{}, slab}}, {}, 25, down, 1e6},
        {{{{}, slab}}, {}, 25, slanted, 3e5},
        {{{far, unit}}, far, 0.25, down, 3},
        {{{far, unit}}, far, 0.25, down, 1e7},
        {{{far * -1, unit}}, far * -1, 0.25, slanted, 1e6},
        {{{far, unit}}, far, 0.25, slanted, 0},
        // Out of a cube far away in which the ray starts, and through a small one at the origin.
        {{{{}, small}, {{0, 0, 1e5}, unit}}, {}, 0.0125, down, 1e5},
        // Two walls 0.5 apart far away: through both, from between them, and from within one.
        {{{far + Vec{0, 0, 0.35}, wall}, {far - Vec{0, 0, 0.35}, wall}}, far, 2, down, 3},
        {{{far + Vec{0, 0, 0.35}, wall}, {far - Vec{0, 0, 0.35}, wall}}, far, 2, slanted, 3},
        {{{far + Vec{0, 0, 0.35}, wall}, {far - Vec{0, 0, 0.35}, wall}}, far, 2, down, 0},
        {{{far + Vec{0, 0, 0.35}, wall}, {far - Vec{0, 0, 0.35}, wall}}, far, 2, down, -0.35},
    };
    // One out of the way of every ray where a case has no use for it.
    Item* const objects[] = {&Add("First", CubeMesh(1)), &Add("Second", CubeMesh(1))};
    ChooseAll();
    for (const Tracer::Hits hits : {Tracer::Hits::WithPolygon, Tracer::Hits::WithoutPolygon}) {
        for (const Case& test : cases) {
            for (std::size_t k = 0; k < std::size(objects); ++k) {
                const Box box = k < test.boxes.size() ? test.boxes[k] : Box{{0, -1e6, 0}, unit};
                objects[k]->position = box.centre;
                objects[k]->scaling = box.size;
            }
            AnnounceScene();
            const Vec across = Normalized(Cross(test.direction, {1, 0, 0}));
            const Vec up = Cross(test.direction, across);
            std::pair<int, int> wrong;
            for (int row = 0; row < 10; ++row) {
                for (int column = 0; column < 10; ++column) {
                    const Vec start = test.aim + across * (test.spread * (row - 4.5) / 4.5) +
                                      up * (test.spread * (column - 4.5) / 4.5) - test.direction * test.distance;
                    // A ray out of a box crosses it once, a ray past it twice or not at all.
                    const auto within = [&](const Box& box) {
                        const Vec offset = start - box.centre;
                        return std::abs(offset.x) < box.size.x / 2 && std::abs(offset.y) < box.size.y / 2 &&
                               std::abs(offset.z) < box.size.z / 2;
                    };
                    const int expected = static_cast<int>(std::ranges::count_if(test.boxes, within) % 2);
                    const auto [service, traced] = Inside(start, test.direction, hits);
                    wrong.first += service != expected ? 1 : 0;
                    wrong.second += traced != expected ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, std::pair(0, 0))
                << "rays wrong on the service's road and on the tracer's, for the box at " << test.boxes[0].centre.x
                << " seen from " << test.distance << " along " << test.direction.x << ' ' << test.direction.y << ' '
                << test.direction.z << (hits == Tracer::Hits::WithPolygon ? "" : ", hits naming no polygon");
        }
    }
}

TEST_F(RayCastOutputs, CountAFaceMetAtASmallAngleOnceWhateverTheTurnAndTheDistance) {
    constexpr double kDegree = 3.14159265358979323846 / 180;
    Item& box = Add("Box", CubeMesh(1));
    box.scaling = {200, 20, 200};
    ChooseAll();
    const Vec turns[] = {{0.4, 0.6, 0.3}, {}, {2.1, -0.7, 1.3}, {-1.2, 0.25, -2.6}};
    const double angles[] = {0.25, 0.5, 2, 60};
    // Negative distances start within the box, and leave it through its top face.
    const double distances[] = {3, 30, 1e4, 1e5, 1e6, -1, -30};
    for (const Vec turn : turns) {
        box.rotation = turn;
        AnnounceScene();
        const Matrix axes = RotationMatrix(turn);
        const Vec right = axes[0], up = axes[1], forward = axes[2];
        const auto within = [&](Vec point) {
            return std::abs(Dot(point, right)) < 100 && std::abs(Dot(point, up)) < 10 &&
                   std::abs(Dot(point, forward)) < 100;
        };
        for (const double angle : angles) {
            for (const double distance : distances) {
                std::mt19937 random{7};
                std::uniform_real_distribution<double> across{-60, 60}, heading{0, 2 * 3.14159265358979323846};
                std::pair<int, int> wrong;
                for (int ray = 0; ray < 64; ++ray) {
                    const Vec crossing = up * 10 + right * across(random) + forward * across(random);
                    const double towards = heading(random);
                    const Vec along = right * std::cos(towards) + forward * std::sin(towards);
                    const double climb = distance < 0 ? 1 : -1;
                    const Vec direction = along * std::cos(angle * kDegree) + up * (climb * std::sin(angle * kDegree));
                    const Vec start = crossing - direction * std::abs(distance);
                    const int expected = within(start) ? 1 : 0;
                    const auto [service, traced] = Inside(start, direction);
                    wrong.first += service != expected ? 1 : 0;
                    wrong.second += traced != expected ? 1 : 0;
                }
                EXPECT_EQ(wrong, std::pair(0, 0))
                    << "rays wrong on the service's road and on the tracer's, for a turn of " << turn.x << ' ' << turn.y
                    << ' ' << turn.z << " at " << angle << " degrees from " << distance;
            }
        }
    }
}

TEST_F(RayCastOutputs, CountThinWallsAndFoldsAndEndWithoutADirection) {
    Add("Wall", CubeMesh(1), {0, 1000, 0}).scaling = {1, 0.004, 1};
    const Mesh fold{{{-2, 1, 0}, {0, 0, 1}, {2, 1, 0}, {0, 0, -1}}, {{{0, 1, 2, 3}}}};
    Add("Fold", fold, {10, 0, 0});
    // So wide that a ray from afar meets it even a little off its aim, and crosses it 2 apart.
    Add("Wide fold", fold, {10, -1000, 0}).scaling = {1, 100, 100};
    Add("Sheet", CubeMesh(1), {-50, 1000, 0}).scaling = {20, 4e-4, 20};
    AnnounceScene();
    ChooseAll();
    EXPECT_EQ(Inside({0.2, 0, 0.1}, {0, 1, 0}), std::pair(0, 0));
    EXPECT_EQ(Inside({0.2, 1000, 0.1}, {0, 1, 0}), std::pair(1, 1));
    EXPECT_EQ(Inside({0.2, 2000, 0.1}, {0, -1, 0}), std::pair(0, 0));
    EXPECT_EQ(Inside({0, 1000, 0}, {0, -1, 0}), std::pair(1, 1)) << "through the diagonal of a face";
    EXPECT_EQ(Inside({5, 0.5, 0}, {1, 0, 0}).first, 0);
    EXPECT_EQ(Inside({10 - 1e6, -950, 0}, {1, 0, 0}).first, 0) << "from afar";
    // Thinner than the rounding at its place, but met at so small an angle that its sides lie further apart along the
    // ray. The service's road starts its inside test beyond such a sheet.
    const Vec slant{std::cos(0.17), -std::sin(0.17), 0}, sheet{-50, 1000, 0};
    EXPECT_EQ(Inside(sheet - slant * 3, slant), std::pair(0, 0));
    EXPECT_EQ(Inside(sheet, slant).second, 1);
    for (const double length : {0.0, double{NAN}, double{INFINITY}}) {
        EXPECT_EQ(Inside({0.2, 1000, 0.1}, {0, length, 0}), std::pair(0, 0));
    }
    EXPECT_EQ(Inside({0.2, 1000, 0.1}, {0, 1e-30, 0}), std::pair(1, 1));
}

/// On a host that answers success for an input without a source, the floor five units below the spot.
class RayCastInputs : public RayCastOutputs {
protected:
    enum class Source : char { Constant = 'c', None = '-', Silent = 's' };

    RayCastInputs() {
        UnconnectedInputsSucceed() = true;
        AddFloor(0);
        ChooseAll();
        Settings().Set(kDirection, Vec{0, -2, 0});
        Settings().Set(kOffset, 0.5);
        Settings().Set(kRange, 1);
        server.NewTime(0);
        spot.normals[2][1] = 1;
    }

    static std::string Describe(const std::array<Source, 4>& sources) {
        std::string text;
        for (const Source source : sources) text += static_cast<char>(source);
        return text;
    }

    /// Feeds Ray Origin, Ray Direction, Offset and Range from these, in that order.
    void Connect(const std::array<Source, 4>& sources) {
        for (std::size_t input = 0; input < sources.size(); ++input) {
            NodeInput& to = node.Input(kInputs[input]);
            if (sources[input] == Source::None) {
                editor.Disconnect(to);
            } else {
                editor.Connect(sources[input] == Source::Constant ? *constants[input] : silent, to);
            }
        }
    }

    static constexpr const char* kInputs[] = {"Ray Origin", "Ray Direction", "Offset", "Range"};

    std::array<NodeOutput*, 4> constants{&editor.AddConstant(Vec{0.3, 3, 0.1}), &editor.AddConstant(Vec{0, -1, 0}),
                                         &editor.AddConstant(2), &editor.AddConstant(50)};
    /// Nothing is chosen for this node, so its Clipped Ray never gets a value.
    NodeOutput& silent = editor.Add("RayCastG").Output("Clipped Ray");
};

TEST_F(RayCastInputs, ComeFromTheSettingsUnlessConnectedWhateverTheHostAnswers) {
    using enum Source;
    struct Case {
        std::array<Source, 4> sources;
        std::optional<double> distance;  ///< From the start, origin − direction × offset; none when out of range.
    };
    const Case cases[] = {
        {{Constant, Constant, Constant, Constant}, 5},
        // The automatic origin, five units up, with the fed direction and offset.
        {{None, Constant, Constant, Constant}, 7},
        {{Constant, None, Constant, Constant}, 7},
        {{Constant, Constant, None, Constant}, 3.5},
        // The set range of 1 falls short.
        {{Constant, Constant, Constant, None}, std::nullopt},
        // A connected input is used even when its source gives no value, which leaves it 0.
        {{Silent, Constant, Constant, Constant}, 2},
        {{Constant, Constant, Silent, Constant}, 3},
        {{Constant, Constant, Constant, Silent}, 5},
        {{Constant, Silent, Constant, Constant}, -1},
    };
    for (const Case& test : cases) {
        Connect(test.sources);
        const NodeValue distance = Read("Distance");
        const std::string what = Describe(test.sources);
        EXPECT_EQ(distance.isSet, test.distance.has_value()) << what;
        if (test.distance && distance.isSet) {
            EXPECT_NEAR(distance.Scalar(), *test.distance, kClose) << what;
        }
    }
}

TEST_F(RayCastInputs, OfTheTracersRoadLeaveWhatTheyAreNotGiven) {
    using enum Source;
    const Tracer tracer;
    spot.trace = tracer.Context();
    Settings().Set(kRange, 0);
    server.NewTime(0);
    struct Case {
        std::array<Source, 4> sources;
        double distance;  ///< Along the normalised direction; Offset and Range are never read.
    };
    const Case cases[] = {
        {{None, None, None, None}, 5.000001},      {{None, Constant, Constant, Constant}, 5.000001},
        {{Constant, None, Constant, Constant}, 3}, {{Silent, Silent, Silent, Silent}, 5.000001},
        {{Constant, Constant, None, Silent}, 3},
    };
    for (const Case& test : cases) {
        Connect(test.sources);
        EXPECT_NEAR(Distance(), test.distance, 3e-7) << Describe(test.sources);
    }
    Settings().Set(kAutomaticOrigin, 0);
    Settings().Set(kOrigin, Vec{2, 4, 1});
    server.NewTime(0);
    Connect({None, None, Constant, Constant});
    EXPECT_NEAR(Distance(), 4, 3e-7);
}

TEST_F(RayCastOutputs, AreSafeToReadWhileTheChoiceChanges) {
    AddFloor(1);
    AddFloor(2);
    std::atomic<bool> done = false;
    std::thread renderer{[&] {
        ParallelFor(3, [&](int) {
            while (!done) EXPECT_THAT(std::round(Distance()), testing::AnyOf(-1, 3, 4));
        });
    }};
    for (int round = 0; round < 100; ++round) {
        List().SelectRow(round % 2);
        Settings().Set(kUseAllObjects, 1);
        server.NewTime(0);
        Settings().Set(kUseAllObjects, 0);
    }
    done = true;
    renderer.join();
}

}  // namespace
}  // namespace standin
