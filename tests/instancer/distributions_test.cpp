/*
 * Checks where the generator puts its instances and how it turns them, for items, meshes,
 * particles, arrays, motion paths, splines and points scattered over surfaces. The expected places
 * are worked out by hand or by a second calculation in the test, down to the random numbers behind
 * a scattered point. Blocks loaded earlier stay in force until replaced, so many cases build on
 * the ones before them and cannot be reordered freely. The last tests cut the work short, withhold
 * parts of the host and vary the number of threads, and expect the same instances afterwards.
 */
#include <algorithm>
#include <array>
#include <numbers>
#include <numeric>
#include <random>

#include "host/scene.h"
#include "host/surfaces.h"
#include "standin/core/threads.h"
#include "standin/mesh/object_records.h"
#include "standin/nodes/nodes.h"
#include "standin/scene/particles.h"
#include "tests/instancer/generator_scene.h"

namespace standin {
namespace {

using std::numbers::pi;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Scales the rows, which are the axes of an instance, so the scaling acts within its own frame,
// after which the turn still holds.
Matrix Scaled(Vec scale, const Matrix& axes) { return {axes[0] * scale.x, axes[1] * scale.y, axes[2] * scale.z}; }
const Matrix& AxesOf(const Instance& instance) { return instance.samples.at(0).axes; }

class Distribution : public GeneratorTest {
protected:
    /// Moves, turns and scales the generator's item.
    Placement Displace() {
        ground.position = {1, 2, 3};
        ground.rotation = kTurn;
        ground.scaling = {2, 3, 0.5};
        return ground.PlacementAt(0);
    }

    // Three unequal angles of mixed sign, so that swapped axes or a wrong order of turns do not
    // cancel out.
    static constexpr Vec kTurn{0.4, -0.3, 1.1};
    const Matrix turn = RotationMatrix(kTurn);
};

TEST_F(Distribution, ArraysAndMeshesFollowTheirItem) {
    const Placement item = Displace();
    const Bytes ring = Stored(Block("ICNT", 4), ParameterBlock("ICRE", 2));
    // ICRE is a diameter: 2 puts the ring at radius 1. The second ring keeps the count and the
    // diameter of the first. ICOF is spread along the axis by i / count, so 1 gives steps of 0.25
    // with four instances and 0.5 with two. In the rectangle z runs fastest and x slowest.
    const struct {
        GeneratorType type;
        Bytes settings;
        std::vector<Vec> local;
    } cases[] = {
        {kItem, {}, {{0, 0, 0}}},
        {kPoints, Block("ICNT", 4), {{-1, 0, -1}, {0, 0, -1}, {1, 0, -1}, {-1, 0, 0}}},
        {kPolygons, Block("IMPO", 1), {{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {-0.5, 0, 0.5}, {0.5, 0, 0.5}}},
        {kRectangle,
         Stored(Sides(3, 1, 2), ParameterBlock("IBZE", 4)),
         {{-1, 0, -2}, {-1, 0, 2}, {0, 0, -2}, {0, 0, 2}, {1, 0, -2}, {1, 0, 2}}},
        {kRadial, ring, {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}}},
        {kRadial,
         Stored(Block("ICAX", 0), ParameterBlock("ICOF", 1)),
         {{0, 0, 1}, {0.25, 1, 0}, {0.5, 0, -1}, {0.75, -1, 0}}},
        {kRadial,
         Stored(Block("ICAX", 2), Block("ICNT", 2), ParameterBlock("ICSA", pi / 2), ParameterBlock("ICEA", pi)),
         {{1, 0, 0}, {0, -1, 0.5}}},
    };
    const Vec offset{0.1, 0.2, 0.3};
    const Vec rotation{1, 0.2, -0.6};
    const Bytes entry =
        Stored(Block("MOMD", 0), ParameterBlock("MOFF", offset), Block("MRMD", 0), ParameterBlock("MROT", rotation));

    for (const auto& [type, settings, local] : cases) {
        SCOPED_TRACE(type);
        const auto instances = Build(type, settings, entry);
        ASSERT_EQ(instances.size(), local.size());
        for (std::size_t i = 0; i < local.size(); ++i) {
            EXPECT_EQ(instances[i].id, i);
            EXPECT_EQ(instances[i].item, rock.id);
            // The local place is scaled and turned with the item, but the offset is just turned.
            // The expected axes take the instance's own rotation first, then the item's.
            EXPECT_THAT(instances[i].samples[0].position, IsNear(item.PointToWorld(local[i]) + offset * turn));
            EXPECT_THAT(AxesOf(instances[i]), AreAxes(Scaled({2, 3, 0.5}, RotationMatrix(rotation) * turn)));
        }
        // MRCO 1 swaps the order of the two turns for arrays and meshes, but changes nothing for a
        // single item.
        const Matrix frameFirst = type == kItem ? RotationMatrix(rotation) * turn : turn * RotationMatrix(rotation);
        EXPECT_THAT(AxesOf(Build(type, {}, Stored(entry, Block("MRCO", 1)))[0]),
                    AreAxes(Scaled({2, 3, 0.5}, frameFirst)));
    }
}

TEST_F(Distribution, RadialRimCarriesEachInstanceRoundWithTheRing) {
    const Placement item = Displace();
    const Vec offset{0.1, 0.2, 0.3};
    const Matrix own = RotationMatrix({1, 0.2, -0.6});
    const Bytes entry = Stored(Block("MALG", 1), Block("MOMD", 0), ParameterBlock("MOFF", offset), Block("MRMD", 0),
                               ParameterBlock("MROT", {1, 0.2, -0.6}));
    const Vec local[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (const int frameFirst : {0, 1}) {
        const auto instances = Build(kRadial, Stored(Block("ICNT", 4), ParameterBlock("ICRE", 2)),
                                     Stored(entry, Block("MRCO", frameFirst)));
        ASSERT_THAT(instances, SizeIs(4));
        for (int i = 0; i < 4; ++i) {
            // The rim frame is the item's, turned by the angle of the instance about the axis.
            const Matrix rim = RotationMatrix({i * pi / 2, 0, 0}) * turn;
            // The forward axis of the rim frame points outwards from the ring: for i = 1 the
            // quarter turn carries it to x, where the instance stands. The offset follows this
            // frame whichever order the two rotations are combined in.
            EXPECT_THAT(instances[i].samples[0].position, IsNear(item.PointToWorld(local[i]) + offset * rim)) << i;
            EXPECT_THAT(AxesOf(instances[i]), AreAxes(Scaled({2, 3, 0.5}, frameFirst ? rim * own : own * rim))) << i;
        }
    }
}

TEST_F(Distribution, RadialArrayTakesItsAngleInSinglePrecision) {
    // As a float, 1000.3 is 1000.2999878, which moves an instance on a ring of radius 10000 by 0.12.
    const auto angle = static_cast<double>(1000.3F);
    const auto instances =
        Build(kRadial, Stored(Block("ICNT", 1), ParameterBlock("ICRE", 2e4), ParameterBlock("ICSA", 1000.3)));
    // The tolerance of 1e-3 lies far below the 0.12 that double precision would add, so the two
    // cannot be mistaken for each other.
    EXPECT_THAT(Positions(instances), ElementsAre(IsNear(Vec{std::sin(angle), 0, std::cos(angle)} * 1e4, 1e-3)));
}

TEST_F(Distribution, AlignmentsGiveTheirFrames) {
    const struct {
        GeneratorType type;
        int alignment;
        Matrix axes;
    } cases[] = {
        {kPoints, 1, {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}},
        {kPolygons, 1, kIdentity},
        {kPolygons, 2, {{{0, 0, -1}, {0, 1, 0}, {-1, 0, 0}}}},
        {kPolygons, 3, kIdentity},
        {kSurface, 0, kIdentity},
        {kSurface, 1, RotationMatrix({pi, 0, 0})},
        {kRadial, 1, RotationMatrix({pi / 2, 0, 0})},
    };
    for (const auto& [type, alignment, axes] : cases) {
        SCOPED_TRACE(testing::Message{} << type << ' ' << alignment);
        // Some frames are mirrored, so only the up and forward axes reach the instance.
        const Matrix expected{Cross(axes[1], axes[2]), axes[1], axes[2]};
        EXPECT_THAT(AxesOf(Build(type, Block("ICNT", 4), Block("MALG", alignment)).at(1)), AreAxes(expected));
    }

    // The normal is in the world already, and the item's axes turn its frame once more.
    ground.rotation = {0, pi / 2, 0};
    // With a pitch of pi / 2 the two turns add up to pi. Against the unturned item both axes are
    // therefore reversed: up goes from z to -z and forward from -y to y.
    EXPECT_THAT(AxesOf(Build(kPoints, {}, Block("MALG", 1)).at(0)), AreAxes({{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}));

    *ground.mesh = CubeMesh(2);
    const Placement item = Displace();
    for (const GeneratorType type : {kPolygons, kSurface}) {
        *ground.mesh = type == kPolygons ? CubeMesh(2) : Mesh{{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{{0, 1, 2}}}};
        for (const Instance& instance : Build(type, Block("ICNT", 6), Block("MALG", 1))) {
            // For polygons the ID of an instance is the index of its polygon. Scattered points
            // have numbers of their own, so their mesh is a single triangle and index 0 fits them
            // all.
            const MeshPolygon& polygon = ground.mesh->polygons[type == kPolygons ? instance.id : 0];
            EXPECT_THAT(Normalized(AxesOf(instance)[1]),
                        IsNear(item.NormalToWorld(PolygonNormal(ground.mesh->points, polygon))));
        }
    }
}

TEST_F(Distribution, EdgeFramesFaceTheShortestEdgeFromTheCentreAtTheStartOfTheBlur) {
    *ground.mesh = {{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {{{0, 1, 2, 3}}}};
    const auto axes = [&] { return AxesOf(Build(kPolygons, {}, Block("MALG", 2)).at(0)); };
    // The edge from point 0 to point 1 lies at z = -1, and the forward axis points at it from the
    // centre.
    EXPECT_THAT(axes(), AreAxes({{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}})) << "the first of the equal edges";

    // The centre comes through the object's first transform, the edge through its present place.
    SetObjectDetails(ground.id, {.motion = std::vector<Placement>{{.position = {0, 3, 0}}}});
    const double root10 = std::sqrt(10.0);
    // The centre is at height 3 while the middle of the edge stays at (0, 0, -1). The direction
    // between them is (0, -3, -1), whose length is the root of 10.
    EXPECT_THAT(axes(), AreAxes({{{1, 0, 0}, {0, -1 / root10, 3 / root10}, {0, -3 / root10, -1 / root10}}}));
}

TEST_F(Distribution, OffsetsFollowTheFrameOfTheAlignment) {
    // A wall that faces along x. Its top edge is the first of the two shortest.
    *ground.mesh = {{{0, 0, 0}, {0, 2, 0}, {0, 2, 1}, {0, 0, 1}}, {{{0, 1, 2, 3}}}};
    const Matrix onWall{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
    const auto rimAbout = [](int axis) { return Stored(Block("ICAX", axis), ParameterBlock("ICSA", 1)); };
    const struct {
        GeneratorType type;
        Bytes settings;
        int alignment;
        Matrix frame;
    } cases[] = {
        {kPoints, {}, 1, kIdentity},
        {kPoints, {}, 2, {}},
        {kPolygons, {}, 1, onWall},
        {kPolygons, {}, 2, Scaled({-1, 1, 1}, onWall)},
        {kSurface, {}, 1, onWall},
        {kRadial, rimAbout(0), 1, RotationMatrix({0, -1, 0})},
        {kRadial, rimAbout(2), 1, RotationMatrix({0, 0, -1})},
    };
    const Vec offset{1, 2, 3};
    const Bytes shifted = Stored(Block("MOMD", 0), ParameterBlock("MOFF", offset));
    for (const auto& [type, settings, alignment, frame] : cases) {
        // The same build without offset and alignment gives the base, so what remains is the
        // offset as the frame turns it. On the wall, (1, 2, 3) becomes (2, 3, 1).
        const Vec base = Positions(Build(type, settings)).at(0);
        EXPECT_THAT(Positions(Build(type, settings, Stored(shifted, Block("MALG", alignment)))),
                    AreNear({base + offset * frame}))
            << type << ' ' << alignment;
    }
}

TEST_F(Distribution, PolygonsAreFilteredScaledByAreaAndSkippedWithoutVertices) {
    auto& polygons = ground.mesh->polygons;
    polygons = {
        {{0, 6, 8, 2}}, {{0, 3, 4, 1}}, {}, {{0, 1}}, {{0, 3, 4}, PolygonType::Face, {{PolygonTag::Surface, "Moss"}}}};
    // Size is the area divided by 2 here: the quad of area 4 gets 2, the unit quad 0.5, the
    // triangle 0.25. The polygon of two points has size 0 but keeps its instance. The one without
    // vertices gets none, and its number 2 stays unused.
    const Bytes byArea = Stored(ParameterBlock("MASC", 1), ParameterBlock("MANS", 2));
    const auto sizes = [](const std::vector<Instance>& instances) {
        std::vector<std::pair<std::uint32_t, double>> all;
        for (const Instance& instance : instances) all.emplace_back(instance.id, AxesOf(instance)[0].x);
        return all;
    };
    using testing::Pair;
    EXPECT_THAT(sizes(Build(kPolygons, Block("IMPO", 1), byArea)),
                ElementsAre(Pair(0, 2), Pair(1, 0.5), Pair(3, 0), Pair(4, 0.25)));

    // The deformed points double the mesh, so the triangle's area goes from 0.5 to 2 and its size
    // from 0.25 to 1.
    for (const Vec point : ground.mesh->points) ground.mesh->deformed.push_back(point * 2);
    EXPECT_THAT(sizes(Build(kPolygons, Block("ISNM", "Moss"), Stored(byArea, Block("MAWS", 1)))),
                ElementsAre(Pair(4, 1)));
    EXPECT_THAT(Build(kPolygons, Block("ISNM", "Missing")), IsEmpty());
}

TEST_F(Distribution, PointsOfAnEditedMeshPreferItsOwnPolygons) {
    *ground.mesh = {{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}, {{{0, 1, 2}}, {{0, 1, 2}}, {{0, 3, 1}}}};
    const auto facing = [&](int point) { return AxesOf(Build(kPoints, Block("IMPN", 1), Block("MALG", 1))[point])[2]; };
    // Two of the polygons at point 0 contribute (0, -1, 0) and the third (-1, 0, 0), which adds up
    // to (-1, -2, 0) before normalizing.
    EXPECT_THAT(facing(0), IsNear(Normalized({-1, -2, 0})));
    EXPECT_THAT(AxesOf(Build(kPoints, Block("IMPN", 1), Block("MALG", 1))[4]),
                AreAxes({{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}))
        << "without polygons, heading 0 and pitch -pi";
    // The last polygon now counts as an extra. Point 0 follows its other two and ignores it. Point
    // 3 belongs to that polygon alone and still takes its direction from it.
    SetObjectDetails(ground.id, {.extraPolygons = 1});
    EXPECT_THAT(facing(0), IsNear({0, -1, 0}));
    EXPECT_THAT(facing(3), IsNear({-1, 0, 0}));
}

TEST_F(Distribution, MeshesBlurByEndPositionsOrTransforms) {
    *ground.mesh = {{{1, 0, 0}}, {{{0}}}};
    const std::vector<Placement> path{{}, {.position = {0, 0, 4}}};
    // The first case has both end positions and transforms, and the end positions win: the
    // instance heads for y = 6 and not along z. The second of two samples stands halfway, at 3 of
    // 6 or 2 of 4.
    const std::pair<ObjectDetails, Vec> cases[] = {{{.endPositions = {{1, 6, 0}}, .motion = path}, {1, 3, 0}},
                                                   {{.motion = path}, {1, 0, 2}}};
    for (const GeneratorType type : {kPoints, kPolygons}) {
        for (const auto& [details, halfway] : cases) {
            SetObjectDetails(ground.id, details);
            Load(type, {}, Entry(rock.id));
            const auto samples = Evaluate(0, BuildMode::Render).at(0).samples;
            EXPECT_THAT(samples.at(0).position, IsNear({1, 0, 0}));
            EXPECT_THAT(samples.at(1).position, IsNear(halfway));
        }
    }

    // A polygon's centre goes halfway from the mean of its points to the mean of their end positions. Each way of
    // summing rounds the last bit apart.
    const float xs[] = {0.9F, 1.1F, 0.7F, 0.2F};
    const double ends[] = {1.3, 0.1, 0.1, 0.1};
    *ground.mesh = {{{xs[0], 0, 0}, {xs[1], 0, 0}, {xs[2], 0, 0}, {xs[3], 0, 0}}, {{{0, 1, 2, 3}}}};
    SetObjectDetails(ground.id, {.endPositions = {{ends[0], 0, 0}, {ends[1], 0, 0}, {ends[2], 0, 0}, {ends[3], 0, 0}}});
    // The conversion of the first term makes the whole sum run in double precision. The result is
    // compared for equality, so the order of the terms and the single division by 4 matter too.
    const double start = (double{xs[0]} + xs[1] + xs[2] + xs[3]) / 4;
    const double end = (ends[0] + ends[1] + ends[2] + ends[3]) / 4;
    Load(kPolygons, {}, Entry(rock.id));
    EXPECT_EQ(Evaluate(0, BuildMode::Render).at(0).samples.at(1).position.x, start + (end - start) * 0.5);
}

TEST_F(Distribution, MeshesDeformOverTheSampleCountWhileTimeSpansTheSlices) {
    // Eleven samples: the last stops one slice short of the end positions, yet its time is at the end.
    Item& camera = AddItem(ItemType::Camera, "Camera");
    camera.blurMode = BlurMode::Sampled;
    camera.blurLength = 0.02;
    *ground.mesh = {{{1, 0, 0}}, {{{0}}}};
    SetObjectDetails(ground.id, {.endPositions = {{1, 11, 0}}});
    for (const GeneratorType type : {kPoints, kPolygons}) {
        Load(type, Block("IMBS", 10), Entry(rock.id));
        const auto samples = Evaluate(0, BuildMode::Render).at(0).samples;
        ASSERT_THAT(samples, SizeIs(11));
        for (int s = 0; s < 11; ++s) {
            // Sample s has gone s / 11 of the way to y = 11, which is s. Its time advances by 0.02
            // / 10 instead, so the last sample is at the full 0.02 seconds but at y = 10.
            EXPECT_THAT(samples[s].position, IsNear({1, static_cast<double>(s), 0})) << type << ' ' << s;
            EXPECT_NEAR(samples[s].time, s * 0.002, 1e-12);
        }
    }
}

TEST_F(Distribution, ParticlesUseTheBuffersTheyHave) {
    using enum ParticleData;
    const Bytes raised = Stored(Block("MOMD", 0), ParameterBlock("MOFF", {0, 1, 0}));
    EXPECT_THAT(Build(kParticles), IsEmpty());
    // This system has neither rotations nor sizes. Its particles keep unit axes in spite of the
    // scale of 2, and the entry's offset does not reach them. The particle with state 0 is left
    // out.
    AddParticles(
        ground.id,
        {{WorldPosition, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}, {State, {{1}, {0}, {1}}}, {Scale, {{2, 2, 2}, {}, {}}}});
    AddParticles(ground.id, {{WorldPosition, {{4, 0, 0}}},
                             {ID, {{70}}},
                             {Rotation, {{1, 0, 0}}},
                             {Size, {{0.5}}},
                             {Scale, {{2, 4, 6}}},
                             {Velocity, {{0, 0, 1}}}});

    Load(kParticles, {}, Entry(rock.id, raised));
    const auto instances = Evaluate(0, BuildMode::Render);
    ASSERT_THAT(Positions(instances), AreNear({{1, 0, 0}, {3, 0, 0}, {4, 1, 0}}));
    // Without an ID buffer the number is the place in the system, dead particles included: this is
    // the second instance but the third particle, so its ID is 2.
    EXPECT_EQ(instances[1].id, 2U);
    EXPECT_EQ(instances[2].id, 70U);
    EXPECT_THAT(AxesOf(instances[0]), AreAxes(kIdentity));
    EXPECT_THAT(AxesOf(instances[2]), AreAxes(Scaled({1, 2, 3}, RotationMatrix({1, 0, 0}))));
    // A velocity of 1 carries the particle 1000 units in a second, here for 0.4999 / 30 seconds.
    EXPECT_THAT(instances[2].samples.at(1).position, IsNear({4, 1, 1000 * 0.4999 / 30}));
}

TEST_F(Distribution, ParticleBlocksCountOnlyTheLiveParticles) {
    // Enough for the pool, which cuts the second system's particles from the third block of the first's.
    std::vector<Vec> first, states, second;
    // One particle in four is dead, so 300 of these remain. If the blocks were cut by counting the
    // dead ones too, particles would go missing or come twice.
    for (int k = 0; k < 400; ++k) {
        first.push_back({static_cast<double>(k), 0, 0});
        states.push_back({k % 4 == 3 ? 0.0 : 1.0});
    }
    for (int k = 0; k < 100; ++k) second.push_back({static_cast<double>(k), 1, 0});
    AddParticles(ground.id, {{ParticleData::WorldPosition, first}, {ParticleData::State, states}});
    AddParticles(ground.id, {{ParticleData::WorldPosition, second}});

    // Without IDs, each system counts its particles from 0.
    using Placed = std::array<double, 3>;
    // Arrays compare from their first element, so these triples sort by system, then ID, then x.
    // The expected ones are added in that order already; the instances are sorted below because
    // their order is not what is tested.
    std::vector<Placed> expected, placed;
    for (int k = 0; k < 400; ++k) {
        if (k % 4 != 3) expected.push_back({0, static_cast<double>(k), static_cast<double>(k)});
    }
    for (int k = 0; k < 100; ++k) expected.push_back({1, static_cast<double>(k), static_cast<double>(k)});
    for (const Instance& instance : Build(kParticles)) {
        const Vec position = instance.samples.at(0).position;
        placed.push_back({position.y, static_cast<double>(instance.id), position.x});
    }
    std::ranges::sort(placed);
    EXPECT_EQ(placed, expected);
}

TEST_F(Distribution, MotionPathTrailsOrLeadsItsItem) {
    ground.position = Track::Keyed({{-10, {-10, 0, 0}}, {10, {10, 0, 0}}});
    ground.rotation = {0, 0, 0.5};
    ground.scaling = {2, 2, 2};
    // The second step has no count but still expects three times, as the first one's stays in
    // force. The item is at x = time, so the times double as positions. In the third step time 1
    // is taken twice and moved by 3, which gives 5. The last one halves four instances to two and
    // doubles the step to 0.2.
    const std::pair<Bytes, std::vector<double>> steps[] = {
        {Block("ICNT", 3), {1, 0.9, 0.8}},
        {Block("IPFL", 0), {1, 1.1, 1.2}},
        {Stored(ParameterBlock("IPTS", 2), ParameterBlock("IPOF", 3)), {5, 5.1, 5.2}},
        {Block("IPUT", 0), {6, 6.1, 6.2}},
        {Stored(Block("ICNT", 4), Block("IDSP", 0.5)), {6, 6.2}},
    };
    for (const auto& [settings, times] : steps) {
        Load(kPath, settings, Entry(rock.id));
        std::vector<Vec> expected;
        for (const double time : times) expected.push_back({time, 0, 0});
        EXPECT_THAT(Positions(Evaluate(1)), AreNear(expected));
    }
    EXPECT_THAT(Positions(Evaluate(1, BuildMode::Render)), AreNear({{6, 0, 0}, {6.2, 0, 0}, {6.4, 0, 0}, {6.6, 0, 0}}))
        << "a render shows all instances, as far apart as the viewport's";

    const Bytes ahead = Stored(Block("MOMD", 0), ParameterBlock("MOFF", {0, 0, 1}));
    const Instance byItem = Build(kPath, {}, ahead)[0];
    EXPECT_THAT(AxesOf(byItem), AreAxes(RotationMatrix({0, 0, 0.5})));
    // The offset of 1 comes out as 4, the square of the item's scaling, while the axes carry no
    // scaling.
    EXPECT_THAT(byItem.samples[0].position, IsNear({6, 0, 4}));
    const Instance byPath = Build(kPath, Block("IPMO", 0), Stored(ahead, Block("MALG", 1)))[0];
    EXPECT_THAT(AxesOf(byPath), AreAxes(Scaled({2, 2, 2}, RotationMatrix({pi / 2, 0, 0}))));
    // Aligned with the path, the offset points along x and is scaled once, so 6 + 2 = 8. The
    // item's bank is gone from the axes.
    EXPECT_THAT(byPath.samples[0].position, IsNear({8, 0, 0}));
    EXPECT_THAT(Build(kPath, Block("IPOL", 0), Stored(ahead, Block("MALG", 1)))[0].samples[0].position,
                IsNear({6, 0, 2}));

    ground.position = {3, 0, 0};
    EXPECT_THAT(AxesOf(Build(kPath, {}, Block("MALG", 1))[0]), AreAxes(Scaled({2, 2, 2}, kIdentity)))
        << "an item at rest has no direction, and the path drops its bank";
}

TEST_F(Distribution, MotionPathEasesItsOffsetFromPeriodToPeriod) {
    Load(kPath, ParameterBlock("IPOQ", 2), Entry(rock.id, ParameterBlock("MOMX", 1)));
    const auto at = [&](double time) { return Positions(Evaluate(time)).at(0); };
    EXPECT_GT(Length(at(4) - at(6)), 0.1);
    // Halfway through a period the cosine ease is 0.5. Periods of 2 start at even times below zero
    // as well, so -1 lies between -2 and 0.
    EXPECT_THAT(at(5), IsNear((at(4) + at(6)) * 0.5));
    EXPECT_THAT(at(-1), IsNear((at(-2) + at(0)) * 0.5));

    // Huge, infinite and undefined spacings and headings must still give the three instances asked
    // for. Their places are not checked.
    for (const double wild : {1e300, double{INFINITY}, double{NAN}}) {
        ground.rotation = Track::Keyed({{0, {}}, {1, {wild, 0, 0}}});
        EXPECT_THAT(Build(kPath, Stored(Block("ICNT", 3), ParameterBlock("IPDI", wild), ParameterBlock("IPDJ", 0.1))),
                    SizeIs(3));
    }
}

TEST_F(Distribution, SplineSpacesAndTurnsItsInstances) {
    *ground.mesh = {{{0, 0, 0}, {6, 0, 0}, {6, 0, 4}}, {}};
    ground.position = {0, 1, 0};
    // The path is 10 long with a corner at 6. Instance i stands at the offset plus i + 1 spacings:
    // 3 + 2 = 5, and 3 + 4 = 7, which is 1 past the corner.
    EXPECT_THAT(
        Positions(Build(kSpline, Stored(Block("ICNT", 2), ParameterBlock("SPSP", 2), ParameterBlock("SPOF", 3)))),
        AreNear({{5, 1, 0}, {6, 1, 1}}));
    // Four instances share the length evenly, at 2.5, 5, 7.5 and 10, so the last one stands on the
    // end point.
    EXPECT_THAT(Positions(Build(kSpline, Stored(Block("ICNT", 4), ParameterBlock("SPOF", 0), Block("SPDS", 1)))),
                AreNear({{2.5, 1, 0}, {5, 1, 0}, {6, 1, 1.5}, {6, 1, 4}}));

    const Matrix along = RotationMatrix({pi / 2, 0, 0});
    const Matrix own = RotationMatrix({0.3, 0.2, 0.1});
    // Alignment 0 adds the path's heading to the instance's own, 1 leaves the path out, and 2 and
    // 3 turn the instance by its own angles first and then with the path.
    const Matrix byAlignment[] = {RotationMatrix({pi / 2 + 0.3, 0.2, 0.1}), own, own * along, own * along};
    for (int alignment = 0; alignment < 4; ++alignment) {
        const Bytes entry = Stored(Block("MALG", alignment), Block("MRMD", 0), ParameterBlock("MROT", {0.3, 0.2, 0.1}));
        EXPECT_THAT(AxesOf(Build(kSpline, {}, entry)[0]), AreAxes(byAlignment[alignment])) << alignment;
    }

    const Bytes bankedLeft = Stored(Block("MALG", 2), Block("MRMD", 0), ParameterBlock("MROT", {0, 0, -0.5}));
    EXPECT_THAT(AxesOf(Build(kSpline, {}, bankedLeft)[0]), AreAxes(RotationMatrix({pi / 2, 0, -0.5})));

    // Two points in one place still give an instance, though without a frame. A single point makes
    // no path and gives none.
    ground.mesh->points = {{0, 0, 0}, {0, 0, 0}};
    EXPECT_THAT(AxesOf(Build(kSpline, {}, Block("MALG", 3))[0]), AreAxes({})) << "no direction";
    ground.mesh->points.pop_back();
    EXPECT_THAT(Evaluate(), IsEmpty());
}

double SmallestGapOnAverage(const std::vector<Vec>& points) {
    double sum = 0;
    for (const Vec& point : points) {
        double gap = INFINITY;
        // A point is told from the others by its address, so a twin in the same place counts with
        // a gap of 0. Both loops have to run over references for this to work.
        for (const Vec& other : points) gap = &other == &point ? gap : std::min(gap, Length(other - point));
        sum += gap;
    }
    return sum / static_cast<double>(points.size());
}

using Scatter = GeneratorTest;

TEST_F(Scatter, FollowsAreaOnTheChosenTrianglesAndQuads) {
    *ground.mesh = {{{0, 0, 0}, {0, 0, 1}, {2, 0, 0}, {0, 1, 0}, {0, 1, 1}, {5, 1, 1}, {1, 1, 0}},
                    {{{0, 1, 2}},
                     {{3, 4, 5, 6}, PolygonType::Patch, {{PolygonTag::Surface, "Moss"}}},
                     {{0, 3, 4}, PolygonType::Curve},
                     {{0, 3, 4, 5, 6}}}};
    // The curve and the polygon of five corners join y = 0 to y = 1 and must stay bare: a point
    // scattered between the two heights fails the check on y below.
    int onQuad = 0, onSmallFan = 0;
    for (const auto [x, y, z] : Positions(Build(kSurface, Block("ICNT", 4000)))) {
        const bool isQuad = y > 0.5;
        ASSERT_NEAR(y, isQuad, 1e-5);
        ASSERT_TRUE(x > -1e-5 && z > -1e-5 && z < 1 + 1e-5 && x < (isQuad ? 1 + 4 * z : 2 - 2 * z) + 1e-5);
        onQuad += isQuad;
        onSmallFan += isQuad && x > 5 * z;
    }
    // The triangle has area 1 and the quad 3, so three quarters of the 4000 points fall on the
    // quad. Its fan triangle beyond x = 5z has area 0.5, an eighth of the total, hence 500.
    EXPECT_NEAR(onQuad, 3000, 100);
    EXPECT_NEAR(onSmallFan, 500, 70);

    EXPECT_THAT(Positions(Build(kSurface, Block("ISNM", "Default"))),
                testing::AllOf(SizeIs(4000), testing::Each(testing::Field(&Vec::y, 0))));
    EXPECT_THAT(Build(kSurface, Block("ISNM", "Missing")), IsEmpty());
}

TEST_F(Scatter, PlacesEachPointByItsOwnTwisterAndPushesNeighboursApart) {
    *ground.mesh = {{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {{{0, 1, 2}}}};
    // A point has its own twister, seeded with the seed plus its index. The first number does not
    // enter here, the second slides along the edge opposite the first corner, and the root of the
    // third keeps points from crowding at that corner.
    const auto point = [](std::uint32_t seed) {
        std::mt19937 twister{seed};
        twister.discard(1);
        const double u = static_cast<double>(twister()) / 4294967295.0;
        return Vec{u, 0, 1 - u} * std::sqrt(static_cast<double>(twister()) / 4294967295.0);
    };
    const Vec a = point(7);
    const Vec b = point(8);
    EXPECT_THAT(Positions(Build(kSurface, Stored(Block("ICNT", 2), Block("IDSD", 7)))), AreNear({a, b}));

    // The squared reach is the area, 0.5, over the count, 2. Within it a point moves away from its
    // neighbour by up to half their distance, and by less the nearer they are to the edge of the
    // reach.
    const double radiusSquared = 0.5 / 2;
    const Vec push = (b - a) * (0.5 * (1 - Dot(b - a, b - a) / radiusSquared));
    ASSERT_LT(Dot(b - a, b - a), radiusSquared);
    EXPECT_THAT(Positions(Build(kSurface, Block("ISTY", 1))), AreNear({a - push, b})) << "b would cross the border";
}

// A quad's fan triangles take their shares of the second draw by area, and a second draw that is 1 as a float keeps
// the point just off the edge of the polygon.
TEST_F(Scatter, ChoosesTheFanTriangleByAreaAndKeepsTheLastDrawInside) {
    const Vec a{0, 0, 0}, b{0, 0, 4}, c{4, 0, 4}, d{6, 0, 0};  // fan triangles of 8 and 12
    const auto onQuad = [&](double u, double s) {
        // The border is 8 / 20 = 0.4, and u is stretched back to the range from 0 to 1 on either
        // side of it. With u = 0.7 the point lies halfway between c and d, at (5, 0, 2), before s
        // draws it towards a.
        return u <= 0.4 ? (b * (1 - u / 0.4) + c * (u / 0.4)) * s
                        : (c * (1 - (u - 0.4) / 0.6) + d * ((u - 0.4) / 0.6)) * s;
    };
    const auto onTriangle = [](double u, double s) { return Vec{10 * u, 0, 10 * (1 - u)} * s; };
    constexpr std::uint32_t kSecondDrawIsOne = 2180022;  // its second number is 4294967281
    const struct {
        std::uint32_t seed;
        bool isQuad;
    } cases[] = {{3, true}, {4, true}, {kSecondDrawIsOne, true}, {4, false}, {kSecondDrawIsOne, false}};
    for (const auto [seed, isQuad] : cases) {
        std::mt19937 twister{seed};
        // The draws are rounded to float, and there 4294967281 / 4294967295 becomes 1. The calls
        // must keep their order: one number is skipped, then one goes to u and one to s.
        const auto draw = [&] { return static_cast<float>(static_cast<double>(twister()) / 4294967295.0); };
        draw();
        const float second = draw();
        const double u = second == 1 ? 1 - 6e-6 : second;
        const double s = std::sqrt(draw());

        if (isQuad) {
            *ground.mesh = {{a, b, c, d}, {{{0, 1, 2, 3}}}};
        } else {
            *ground.mesh = {{{0, 0, 0}, {0, 0, 10}, {10, 0, 0}}, {{{0, 1, 2}}}};
        }
        const auto seedBlock = Block("IDSD", static_cast<std::int32_t>(seed));
        EXPECT_THAT(Positions(Build(kSurface, Stored(Block("ICNT", 1), seedBlock))),
                    AreNear({isQuad ? onQuad(u, s) : onTriangle(u, s)}))
            << seed;
    }
}

// The weights hold for the first fan triangle even where the point lies in the second, so that only the first three
// corners carry it: a point at (x, 0, z) of the unit square has weight z - x for corner 1.
TEST_F(Scatter, CarriesEachPointOfAQuadByItsFirstThreeCorners) {
    *ground.mesh = {{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {{{0, 1, 2, 3}}}};
    const auto scattered = Positions(Build(kSurface, Block("ICNT", 200)));
    ASSERT_THAT(scattered, SizeIs(200));

    ground.mesh->deformed = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 5, 0}};
    EXPECT_THAT(Positions(Evaluate()), AreNear(scattered)) << "corner 3 moved";

    ground.mesh->deformed = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 0, 0}};
    std::vector<Vec> expected;
    int inSecondFan = 0;
    for (const Vec point : scattered) {
        expected.push_back({point.x, point.z - point.x, point.z});
        inSecondFan += point.x > point.z;
    }
    // Beyond the diagonal the weight of corner 1 is negative, so raising it lowers the point:
    // (0.75, 0, 0.25) goes to y = -0.5. The test needs enough points there to mean anything.
    EXPECT_GT(inSecondFan, 50);
    EXPECT_THAT(Positions(Evaluate()), AreNear(expected)) << "corner 1 moved";
}

// Stored scenes rely on where the points stand. The sums were worked out apart from the module.
TEST_F(Scatter, KeepsItsPointsOnAFoldedMesh) {
    *ground.mesh = {{{0, 0, 0}, {0, 0, 4}, {3, 0, 4}, {3, 0, 0}, {7, 2, 6}, {7, 2, -1}, {1, -1, 7}},
                    {{{0, 1, 2, 3}}, {{3, 2, 4, 5}}, {{1, 6, 2}}}};
    // One sum covers the whole set of points, whatever their order, apart from rounding.
    const auto sum = [&](const Bytes& settings) {
        const auto points = Positions(Build(kSurface, Stored(Block("IDSD", 7), settings)));
        return std::accumulate(points.begin(), points.end(), Vec{});
    };
    EXPECT_THAT(sum(Block("ICNT", 60)), IsNear(Vec{210.2023, 31.9982, 137.1812}, 1e-3));
    EXPECT_THAT(sum(Relaxed(60)), IsNear(Vec{210.3210, 32.3476, 136.2463}, 1e-3));
}

TEST_F(Scatter, RelaxationWidensTheGaps) {
    *ground.mesh = GridMesh(10, 10, 20, 20);
    const auto scattered = Positions(Build(kSurface, Block("ICNT", 400)));
    const auto relaxed = Positions(Build(kSurface, Relaxed(400)));
    EXPECT_GT(SmallestGapOnAverage(relaxed), 1.4 * SmallestGapOnAverage(scattered));
    for (const Vec point : relaxed) EXPECT_LE(std::max(std::abs(point.x), std::abs(point.z)), 10.01);

    // Without the scene the relaxation is left out, and the plain scatter must come back exactly.
    Options().withheld = {SceneInfo::kName};
    EXPECT_EQ(Positions(Build(kSurface, Relaxed(400))), scattered) << "no scene";
    Options().withheld.clear();
}

TEST_F(Scatter, SticksToAMeshThatMovesAndDeforms) {
    // The item stands at the origin unturned here, so these positions are also the places on the
    // mesh itself.
    const auto before = Positions(Build(kSurface, Relaxed(20)));
    ground.position = Track::Keyed({{0, {}}, {1, {30, 0, 0}}});
    ground.rotation = Track::Keyed({{0, {}}, {1, {1, 2, 3}}});
    ground.scaling = {1, 2, 3};
    // The new height of a point is its x. This is linear over the mesh, so the height of a
    // scattered point follows from its own x, whichever polygon carries it.
    for (const Vec point : ground.mesh->points) ground.mesh->deformed.push_back({point.x, point.x, point.z});

    const auto after = Evaluate(0.5, BuildMode::Render);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        for (const Instance::Sample& sample : after[i].samples) {
            const Vec deformed{before[i].x, before[i].x, before[i].z};
            EXPECT_THAT(sample.position, IsNear(ground.PlacementAt(sample.time).PointToWorld(deformed), 1e-4));
        }
    }
    *ground.mesh = GridMesh(1, 1, 0, 0);
    EXPECT_THAT(Evaluate(), IsEmpty()) << "no area";
}

TEST_F(Scatter, StartsOverAfterTheHostCutItShort) {
    const auto whole = Build(kSurface, Relaxed(200));
    for (Fault* fault : {&ThreadStartFault(), &ThreadAbortFault()}) {
        for (int successes = 0; successes < 6; ++successes) {
            fault->After(successes);
            // The result is ignored, since it may be cut anywhere. The evaluation after it must
            // not reuse half-finished points. Cancel disarms a fault that was not reached, which
            // would otherwise hit that evaluation.
            Build(kSurface);
            fault->Cancel();
            EXPECT_EQ(Evaluate(), whole);
        }
    }
    Options().withheld = {SurfaceFuncs::kName};
    EXPECT_THAT(Build(kSurface, Relaxed(100)), IsEmpty()) << "no surfaces";
    Options().withheld.clear();
    EXPECT_EQ(Build(kSurface, Relaxed(200)), whole);
}

TEST(Threads, DoNotChangeTheInstances) {
    const auto buildAll = [](int threads) {
        GeneratorScene scene{{.threads = threads}};
        *scene.ground.mesh = GridMesh(20, 20, 40, 40);
        // The mesh is shaped first, because the particles below take their places from its points.
        for (Vec& point : scene.ground.mesh->points) point.y = std::sin(point.x) + std::cos(point.z);
        scene.ground.position = Track::Keyed({{-50, {}}, {1, {9, 8, 7}}});
        AddParticles(scene.ground.id, {{ParticleData::WorldPosition, scene.ground.mesh->points}});
        Item& tree = AddObject("Tree", CubeMesh(1));
        AddObject("Crown", CubeMesh(1)).parent = tree.id;

        const Bytes random =
            Stored(ParameterBlock("MSMX", 2), ParameterBlock("MRMX", 3), ParameterBlock("MOMX", 1), Block("MALG", 1));
        const Bytes byNodes = Stored(Block("MHIE", std::uint8_t{1}), Block("MUNS", 1));
        std::vector<std::vector<Instance>> all;
        for (const GeneratorType type :
             {kPoints, kPolygons, kParticles, kSurface, kRectangle, kRadial, kPath, kSpline}) {
            // The same blocks serve all the types, which pick out what concerns them. The
            // rectangle has 343 cells and passes the 400 below because the tree brings its child
            // along.
            scene.Load(type, Stored(Relaxed(700), Sides(7, 7, 7), ParameterBlock("ICOF", 3)),
                       Stored(Entry(scene.rock.id, random), Entry(tree.id, byNodes)));
            // One entry has an animated parameter and the other a node graph, so both ways of
            // evaluating an entry enter the comparison between thread counts.
            ParameterIn(scene.EntryGroup(0), "ScaleMax").Animate(Track::Keyed({{0, {2, 2, 2}}, {1, {3, 3, 3}}}));
            NodeEditor& nodes = EditorIn(scene.EntryGroup(1));
            nodes.Connect(nodes.Output("Fixed Random"), nodes.Input("Weight"));
            all.push_back(scene.Evaluate(0, BuildMode::Render));
            EXPECT_GT(all.back().size(), 400U) << type;
        }
        scene.Load(kPath, {}, Entry(scene.rock.id, random));
        all.push_back(scene.Evaluate());
        return all;
    };
    const auto one = buildAll(1);
    const auto eight = buildAll(8);
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_TRUE(one[i] == eight[i]) << i;
}

}  // namespace
}  // namespace standin
