/*
 * Checks which entry an instance draws, what offset, turn and size it gets, how a source's
 * children and motion carry over, and what is left when a build is refused or cut short. The
 * expected draws are recomputed here from WangHash32 and compared with what the generator returns.
 * A test arranges items around the ground, which carries the fixture's generator, loads settings
 * and entries, and evaluates at a time for display or render. Setting blocks stay in force until a
 * later load replaces them, so the order of loads within a test matters.
 */
#include <numbers>

#include "host/display.h"
#include "instancer/random.h"
#include "standin/core/threads.h"
#include "standin/core/topics.h"
#include "standin/mesh/object_records.h"
#include "standin/nodes/nodes.h"
#include "standin/scene/particles.h"
#include "standin/scene/textures.h"
#include "standin/ui/viewports.h"
#include "tests/instancer/generator_scene.h"

namespace standin {
namespace {

using satchel::instancer::WangHash32;
using std::numbers::pi;
using testing::IsEmpty;
using testing::SizeIs;

using Building = GeneratorTest;

Bytes Byte(const char* id, int value) { return Block(id, static_cast<std::uint8_t>(value)); }

// Maps a counter to the range from 0 up to but not including 1. The divisor is 2^32, one more than
// the largest hash; a hash of 0x80000000 gives exactly 0.5.
double Fraction(std::uint32_t counter) { return WangHash32(counter) / 4294967296.0; }
// Attributes hash twice and drop the lowest bit in between, which sets them apart from Fraction of
// the same counter. Fraction serves the choice of entries and the jitter of times.
double Draw(std::uint32_t counter) { return Fraction(WangHash32(counter) >> 1); }
Vec Draws(std::uint32_t first) { return {Draw(first), Draw(first + 1), Draw(first + 2)}; }

// The seed of 40 is the first counter of instance 0. The size uses counters 40 to 42, the offset
// 42 to 44 and the turn 44 to 46, so neighbouring ranges share a draw: the offset's z and the
// heading both come from counter 44.
TEST_F(Building, DrawsAttributesFromOneCounter) {
    const Bytes ranges = Stored(ParameterBlock("MSMX", 2), ParameterBlock("MSTX", 1), ParameterBlock("MOMX", 1),
                                ParameterBlock("MRMX", 1));
    const auto sample = Build(kItem, Block("IDSD", 40), ranges).at(0).samples.at(0);

    EXPECT_THAT(sample.position, IsNear(Draws(42)));
    const Matrix turn = RotationMatrix(Draws(44));
    for (int axis = 0; axis < 3; ++axis) {
        // Counter 40 scales the whole instance and then its first axis again, so that axis gets (1
        // + Draw(40)) squared.
        EXPECT_THAT(sample.axes[axis], IsNear(turn[axis] * ((1 + Draw(40)) * (1 + Draw(40 + axis)))));
    }
}

TEST_F(Building, NumbersTheItemsInstanceByItsObject) {
    rock.position = {5, 0, 0};
    const QZItemID tree = AddObject("Tree", CubeMesh(1)).id;
    const Bytes half = Stored(ParameterBlock("MWGT", 0.5), ParameterBlock("MOMX", 1));
    Instancer onRock{"InstanceGenerator", rock.id};
    onRock.Load(GeneratorData(kItem, Block("IDSD", 0), Stored(Entry(ground.id, half), Entry(tree, half))));
    onRock.Evaluate();
    const auto instances = onRock.Instances();

    // The rock is the second object. Its number, not the place in the shuffled order, draws the entry: seed 0 would
    // draw the tree.
    ASSERT_THAT(instances, SizeIs(1));
    // These two guard the premise. With equal weights the lower half of the range goes to the
    // ground and the upper half to the tree, so the numbers 0 and 1 must fall on different sides
    // for the test to tell them apart.
    ASSERT_GT(Fraction(0), 0.5);
    ASSERT_LT(Fraction(1), 0.5);
    EXPECT_EQ(instances[0].id, 1U);
    EXPECT_EQ(instances[0].item, ground.id);
    EXPECT_THAT(instances[0].samples.at(0).position, IsNear(Vec{5, 0, 0} + Draws(1 + 2)));
}

// The item moves one unit a second, so x can be read as time. An instance's offset slides along
// half a cosine wave from the draw at the start of its period to the draw at the end, which keeps
// it continuous where two periods meet.
TEST_F(Building, StepsTheSeedByIndexAndPeriodAlongAMotionPath) {
    ground.position = Track::Keyed({{0, {}}, {10, {10, 0, 0}}});
    Load(kPath, Stored(Block("ICNT", 3), Block("IDSD", 40), ParameterBlock("IPDJ", 0.2), ParameterBlock("IPOQ", 2)),
         Entry(rock.id, Stored(ParameterBlock("MOMX", 1), ParameterBlock("MRMX", 1))));
    const auto instances = Evaluate(4.7);
    // The step back is 0.1 with a jitter of up to 0.1 either way, times i. Instance 0 stays at 4.7
    // and instance 2 lies between 4.3 and 4.7.
    for (std::uint32_t i = 0; i < 3; ++i) {
        // All lie in the period from 4 to 6.
        const double time = 4.7 - ((Fraction(40 + i) - 0.5) * 0.2 + 0.1) * i;
        const double ease = (1 - std::cos(pi * (time - 4) / 2)) / 2;
        const std::uint32_t from = 40 + i + 4, to = 40 + i + 6;
        const Instance::Sample& sample = instances.at(i).samples.at(0);
        EXPECT_THAT(sample.position, IsNear(Vec{time, 0, 0} + Draws(from + 2) * (1 - ease) + Draws(to + 2) * ease));
        // The turn is not eased. It takes the draw at the end of the period alone.
        EXPECT_THAT(sample.axes, AreAxes(RotationMatrix(Draws(to + 4))));
    }

    // A seed of -16 counts as signed at the start of the period and as unsigned at its end, so the sums round apart.
    Load(kPath, Stored(Block("IDSD", -16), ParameterBlock("IPOQ", 2.5)),
         Entry(rock.id, Stored(ParameterBlock("MOMX", 1), ParameterBlock("MRMX", 1))));
    // Time 3 lies in the period from 2.5 to 5. Its start sums to -16 + 2.5 = -13.5, cut to -13,
    // which is 0xFFFFFFF3. For time 1 the same moment is the end, 4294967280 + 2.5, and is cut to
    // 0xFFFFFFF2.
    const struct {
        double time;
        std::uint32_t from, to;
    } periods[] = {{1, 0xFFFFFFF0, 0xFFFFFFF2}, {3, 0xFFFFFFF3, 0xFFFFFFF5}};
    for (const auto& [time, from, to] : periods) {
        const double ease = (1 - std::cos(pi * std::fmod(time, 2.5) / 2.5)) / 2;
        const Instance::Sample sample = Evaluate(time).at(0).samples.at(0);
        EXPECT_THAT(sample.position, IsNear(Vec{time, 0, 0} + Draws(from + 2) * (1 - ease) + Draws(to + 2) * ease));
        EXPECT_THAT(sample.axes, AreAxes(RotationMatrix(Draws(to + 4))));
    }
}

TEST_F(Building, DrawsAParticlesEntryAndAttributesByItsID) {
    std::vector<Vec> ids;
    for (int id = 100; id < 130; ++id) ids.push_back({static_cast<double>(id)});
    AddParticles(ground.id, {{ParticleData::WorldPosition, ids}, {ParticleData::ID, ids}});
    const Bytes entry = Stored(ParameterBlock("MWGT", 0.5), ParameterBlock("MSMX", 2));
    const auto instances = Build(kParticles, Block("IDSD", 40), entry);
    ASSERT_THAT(instances, SizeIs(30));
    for (const Instance& instance : instances) {
        const std::uint32_t seed = 40 + instance.id;
        // The entry comes from the complement of the seed, the attributes from the seed itself. A
        // lone weight of 0.5 leaves half of the range unclaimed, and instances that fall there
        // stay in the list with item 0 and unscaled axes.
        const bool isShown = Fraction(~seed) <= 0.5;
        EXPECT_EQ(instance.item, isShown ? rock.id : 0);
        EXPECT_NEAR(instance.samples.at(0).axes[0].x, isShown ? 1 + Draw(seed) : 1, 1e-6);
    }
}

TEST_F(Building, SharesInstancesByWeightAndLeavesTheRestEmpty) {
    const QZItemID tree = AddObject("Tree", CubeMesh(1)).id;
    // Weights that add up to more than 1 are shared in proportion, so 3 and 1 become 0.75 and
    // 0.25. A smaller sum stands as it is: twice 0.25 leaves half of the 4000 instances without an
    // item. The ground's inactive entry must not take a share.
    const auto shares = [&](double rockWeight, double treeWeight) {
        Load(kRectangle, Sides(20, 20, 10),
             Stored(Entry(rock.id, ParameterBlock("MWGT", rockWeight)), Entry(ground.id, Byte("MACT", 0)),
                    Entry(tree, ParameterBlock("MWGT", treeWeight))));
        const auto all = Evaluate();
        const auto share = [&](QZItemID item) {
            return static_cast<double>(std::ranges::count(all, item, &Instance::item)) / 4000;
        };
        return Vec{share(rock.id), share(tree), share(0)};
    };
    EXPECT_THAT(shares(3, 1), IsNear(Vec{0.75, 0.25, 0}, 0.04));
    EXPECT_THAT(shares(0.25, 0.25), IsNear(Vec{0.25, 0.25, 0.5}, 0.04));
    // Neither a negative weight nor a NaN claims anything, yet the 4000 instances are still there,
    // without an item.
    EXPECT_THAT(shares(-1, NAN), IsNear({0, 0, 1}));
}

TEST_F(Building, ShufflesTheEntriesByItsSeed) {
    const QZItemID tree = AddObject("Tree", CubeMesh(1)).id;
    for (const std::uint32_t seed : {0U, 77U}) {
        std::vector<std::uint32_t> order{0};
        // The order grows by one place at a time: i is appended and swapped with a place from 0 to
        // i, possibly its own. The state advances by its own hash before it is used, and wraps
        // modulo 2^32.
        for (std::uint32_t i = 1, state = seed + 1; i < 40; ++i) {
            state += WangHash32(state);
            order.push_back(i);
            std::swap(order[i], order[WangHash32(state) % (i + 1)]);
        }
        Load(kRadial, Stored(Block("ICNT", 40), Block("IDSD", seed)), Stored(Entry(rock.id), Entry(tree)));
        for (const Instance& instance : Evaluate()) {
            // Two entries of equal weight put the border at half of 2^32. The seed enters twice,
            // in the shuffle and in this hash.
            EXPECT_EQ(instance.item, WangHash32(order[instance.id] + seed) < 0x80000000 ? rock.id : tree);
        }
    }
}

TEST_F(Building, AimsAtATargetThatItFindsByName) {
    AddItem(ItemType::Light, "Target").position = {0, 9, 0};
    // The light has the same name and was added first, but the aim must go to the object. From the
    // origin, (3, 4, 0) is 5 away, hence the forward axis (0.6, 0.8, 0).
    AddObject("Target", {}).position = {3, 4, 0};
    const Bytes aimed = Stored(Block("MRMD", 2), Block("MTGT", "Target"));
    EXPECT_THAT(Build(kItem, {}, aimed)[0].samples[0].axes[2], IsNear({0.6, 0.8, 0}));
    EXPECT_THAT(Build(kItem, {}, Stored(aimed, Block("MTGM", 1), Block("MTGA", 1)))[0].samples[0].axes,
                AreAxes(RotationMatrix({-pi / 2, 0, 0})));
    EXPECT_THAT(Build(kPath, {}, aimed)[0].samples[0].axes, AreAxes(kIdentity)) << "a motion path never aims";
    Load(kItem, {}, Entry(AddItem(ItemType::Light, "No object").id, aimed));
    EXPECT_THAT(Evaluate(), IsEmpty());
}

TEST_F(Building, InheritsTheSourcesMotionByMode) {
    ground.position = {0, 100, 0};
    rock.position = Track::Keyed({{0, {}}, {10, {10, 0, 0}}});
    rock.rotation = {pi / 2, 0, 0};
    rock.pivot = {0, 0, 1};
    Item& moss = AddObject("Moss", CubeMesh(1));
    // The child hangs below a light, so the walk down the hierarchy has to pass items that are not
    // objects. The object without a mesh must add nothing, which is why two instances are expected
    // and not three.
    moss.parent = AddItem(ItemType::Light, "Between").id;
    moss.position = {0, 0, 2};
    FindItem(moss.parent)->parent = rock.id;
    AddObject("Empty", {}).parent = rock.id;

    // The source is read at the time times 2 plus 3, so time 1 reads it at 5.
    const Bytes timing = Stored(Byte("MHIE", 1), ParameterBlock("MTSC", 2), ParameterBlock("MTOF", 3));
    Load(kItem, {}, Entry(rock.id, timing));
    const auto inWorld = Evaluate(1);
    ASSERT_THAT(inWorld, SizeIs(2));
    const Vec corner{1, 2, 3};
    for (const Instance& instance : inWorld) {
        EXPECT_THAT(instance.samples[0].PointToWorld(corner),
                    IsNear(FindItem(instance.item)->PlacementAt(5).PointToWorld(corner) + Vec{0, 100, 0}));
    }

    Load(kItem, {}, Entry(rock.id, Stored(timing, Byte("MXFR", 2))));
    // Relative to the rock, its own motion and heading drop out. Its mesh begins one unit behind
    // its pivot, hence z = -1, while the child stands 2 in front of that pivot.
    EXPECT_THAT(Positions(Evaluate(1)), AreNear({{0, 100, -1}, {0, 100, 2}}));
    rock.mesh->polygons.clear();
    EXPECT_THAT(Positions(Evaluate(1)), AreNear({{0, 100, 2}}));

    Load(kItem, {}, Entry(~QZItemID{0}, Byte("MXFR", 1)));
    EXPECT_THAT(Evaluate().at(0).samples[0].axes, AreAxes(kIdentity)) << "the generator's item, relative to itself";
}

TEST_F(Building, TakesTheSourceRelativeToItsReferenceItem) {
    Item& cart = AddObject("Cart", {});
    cart.rotation = Track::Keyed({{0, {}}, {1, {pi / 2, 0, 0}}});
    rock.parent = cart.id;
    rock.position = {0, 0, 2};
    EXPECT_THAT(Positions(Build(kItem, {}, Stored(Byte("MXFR", 2), Byte("PRNT", 1), ParameterBlock("MTOF", 1)))),
                AreNear({{0, 0, 0}}))
        << "a loaded entry refers to its own item";
    SendMasterEvent(MasterEventRefreshAll);
    // By second 1 the cart's turn has carried the rock from (0, 0, 2) to (2, 0, 0). In the cart's
    // axes of that same second it would still be at (0, 0, 2), but the axes used are those of time
    // 0, which are unturned.
    EXPECT_THAT(Positions(Evaluate()), AreNear({{2, 0, 0}})) << "a second later, in the cart's present axes";

    rock.pivot = {0, 0, 1};
    const Bytes local = Stored(Block("MITI", static_cast<std::uint32_t>(rock.id), ""), Block("MITD", Byte("MXFR", 1)));
    generator.Load(Block("IGMA", Block("IMSH", local), Block("ISMD", 0), ParameterBlock("ISCL", 3)));
    EXPECT_THAT(Positions(Evaluate()), AreNear({{0, 0, -1}})) << "version 1 has no reference, so the pivot is unscaled";
}

TEST_F(Building, TakesEveryChildRelativeToTheEntrysItemWhateverItsID) {
    // In the world a child would stand at (7, 0, 0) with a heading of pi. Relative to the rock it
    // is at (0, 0, 2) with a heading of pi / 2, so a child left in world space fails both checks.
    rock.rotation = {pi / 2, 0, 0};
    rock.position = {5, 0, 0};
    // Children whose IDs lie 1 to 16 after the rock's, each turned and moved within the rock.
    for (int n = 0; n < 16; ++n) {
        Item& child = AddObject("Moss", CubeMesh(1));
        child.parent = rock.id;
        child.position = {0, 0, 2};
        child.rotation = {pi / 2, 0, 0};
    }
    Load(kItem, {}, Entry(rock.id, Stored(Byte("MHIE", 1), Byte("MXFR", 2))));
    const auto instances = Evaluate();
    ASSERT_THAT(instances, SizeIs(17));
    for (const Instance& instance : instances) {
        const bool isChild = instance.item != rock.id;
        const Instance::Sample& sample = instance.samples.at(0);
        EXPECT_THAT(sample.position, IsNear(isChild ? Vec{0, 0, 2} : Vec{})) << instance.item - rock.id;
        EXPECT_THAT(sample.axes, AreAxes(isChild ? RotationMatrix({pi / 2, 0, 0}) : kIdentity))
            << instance.item - rock.id;
    }
}

TEST_F(Building, TakesTheSamplesOfItsModeAndCamera) {
    Item& camera = AddItem(ItemType::Camera, "Camera");
    camera.blurLength = 0.02;
    ground.position = Track::Keyed({{0, {}}, {1, {1, 0, 0}}});
    // The item passes x = 0.5 at time 0.5 and moves one unit a second, so the last sample's x
    // gives the length of the blur in seconds.
    const auto check = [&](BuildMode mode, int slices, std::size_t samples, double length) {
        Load(kItem, Block("IMBS", slices), Entry(rock.id));
        const Instance instance = Evaluate(0.5, mode).at(0);
        EXPECT_EQ(instance.samples.size(), samples);
        EXPECT_THAT(instance.samples.back().position, IsNear({0.5 + length, 0, 0}));
    };
    check(BuildMode::Display, 10, 1, 0);
    check(BuildMode::Render, 10, 2, 0.4999 / 30);
    Scene().framesPerSecond = 24;
    check(BuildMode::Render, 10, 2, 0.4999 / 24);
    Scene().framesPerSecond = 30;
    camera.blurMode = BlurMode::Sampled;
    check(BuildMode::Render, 10, 11, 0.02);
    // A sampled blur takes one sample more than it has slices. The slices are held to 1 at least
    // and 30 at most, so 0 gives 2 samples and INT32_MAX gives 31.
    check(BuildMode::Render, 0, 2, 0.02);
    check(BuildMode::Render, INT32_MAX, 31, 0.02);
    SetViewports({0, ViewportInfo::kMotionBlur});
    check(BuildMode::Display, 10, 5, 0.02);

    ground.position = Track::Keyed({{0, {}}, {1, {1e-6, 0, 0}}});
    EXPECT_THAT(Evaluate(0.5, BuildMode::Render).at(0).samples, SizeIs(1)) << "as good as still";
}

TEST_F(Building, ColoursInstancesForDisplayOnly) {
    Load(kItem, {}, Entry(rock.id, Stored(Byte("MCOL", 3), Byte("MDRW", 5))));
    EXPECT_EQ(Evaluate(0, BuildMode::Render).at(0).drawMode, 0);
    EXPECT_EQ(Evaluate().at(0).drawMode, 5);
    EXPECT_EQ(Evaluate().at(0).color, DispTrueColor(155));
}

TEST_F(Building, LeavesExactlyTheInstancesOfItsCount) {
    generator.LimitInstances(1000);
    // The density applies to the sides one by one, rounded down but not below 1: 4, 1 and 7 at 0.5
    // become 2, 1 and 3, so 6 instances and not 14. Two negative sides give none although the
    // product is positive. A count beyond the limit leaves nothing, not the first 1000.
    const struct {
        GeneratorType type;
        Bytes settings;
        std::size_t count;
    } cases[] = {
        {kPoints, Block("ICNT", 5), 5},
        {kPoints, Block("ICNT", 0), 0},
        {kPolygons, Block("ICNT", -1), 0},
        {kSurface, Block("ICNT", 0), 0},
        {kPath, Block("ICNT", -7), 0},
        {kSpline, Block("ICNT", 0), 0},
        {kRadial, Block("ICNT", -1), 0},
        {kRadial, Stored(Block("ICNT", 3), Block("IDSP", 0.1)), 1},
        {kRectangle, Stored(Sides(4, 1, 7), Block("IDSP", 0.5)), 6},
        {kRectangle, Sides(-2, -2, 2), 0},
        {kRectangle, Sides(65536, 65536, 1), 0},
        {kSurface, Block("ICNT", INT32_MAX), 0},
        {kItem, Block("IDSP", 0.0), 0},
        {GeneratorType{9}, {}, 0},
    };
    for (const auto& [type, settings, count] : cases) {
        // The 343 instances make leftovers visible if a case fails to drop them, and the load sets
        // the density back to 1 for the case that follows.
        ASSERT_THAT(Build(kRectangle, Stored(Sides(7, 7, 7), Block("IDSP", 1.0))), SizeIs(343));
        EXPECT_THAT(Build(type, settings), SizeIs(count)) << type;
    }
    EXPECT_THAT(Build(kItem, {}, Byte("MACT", 0)), IsEmpty());

    // The 600 cells alone would stay below the limit of 1000. With the child a cell needs two
    // instances, 1200 together, and the whole result is given up.
    AddObject("Moss", CubeMesh(1)).parent = rock.id;
    EXPECT_THAT(Build(kRectangle, Sides(10, 10, 6), Byte("MHIE", 1)), IsEmpty()) << "the workers run out of instances";
}

TEST_F(Building, ReusesItsInstances) {
    *ground.mesh = GridMesh(30, 30, 1, 1);
    for (int i = 0; i < 900; i += 3) ground.mesh->polygons[i].tags[PolygonTag::Surface] = "Moss";
    const auto first = Build(kPolygons, Stored(Block("IMPO", 1), Block("ISNM", "Moss")));
    const std::size_t creations = generator.Creations();
    EXPECT_THAT(first, SizeIs(300));
    EXPECT_TRUE(Evaluate() == first);
    EXPECT_EQ(generator.Creations(), creations);
}

TEST_F(Building, KeepsTheBlocksThatStartedWhenThePoolRefusesOne) {
    // The fault lets two starts pass and refuses the third. A build of 255 starts nothing, so the
    // fault is still armed for the build of 256, whose four blocks of 64 shrink to the two that
    // started.
    ThreadStartFault().After(2);
    EXPECT_THAT(Build(kRectangle, Sides(5, 51, 1)), SizeIs(255)) << "too few for the pool";
    EXPECT_THAT(Build(kRectangle, Sides(16, 16, 1)), SizeIs(128));
    EXPECT_THAT(Evaluate(), SizeIs(256));

    // Cut short in a blurred render, the blocks that ran keep their first sample, as if nothing moved.
    Item& camera = AddItem(ItemType::Camera, "Camera");
    camera.blurMode = BlurMode::Sampled;
    camera.blurLength = 0.02;
    ground.position = Track::Keyed({{0, {}}, {1, {1, 0, 0}}});
    const auto whole = Evaluate(0.5, BuildMode::Render);
    ASSERT_THAT(whole.at(0).samples, SizeIs(11));
    // A pass over the instances takes four starts. A refusal after 2 hits the first pass and costs
    // half the instances. After 4 + 2 or 5 * 4 + 1 it hits the second or the sixth, when the
    // instances exist already and just their further samples are lost.
    for (const auto& [refused, count] : {std::pair{2, 128U}, {4 + 2, 256U}, {5 * 4 + 1, 256U}}) {
        ThreadStartFault().After(refused);
        const auto cut = Evaluate(0.5, BuildMode::Render);
        ASSERT_THAT(cut, SizeIs(count)) << refused;
        for (const Instance& instance : cut) {
            ASSERT_EQ(instance.samples.size(), 1U) << refused;
            EXPECT_TRUE(instance.samples[0] == whole.at(instance.id).samples.at(0)) << refused;
        }
    }
}

/// A weight that changes within a fifth of a unit, by the spot or by the node graph.
struct ChangingWeight {
    GeneratorType type;
    Bytes settings;
    Mesh mesh = GridMesh(2, 2, 2, 2);
    ObjectDetails details{};
    bool byNodes = false;
};

/// A generator that crosses 2 units during a blur of 10 slices, with an entry whose item has a child.
class MovingThroughWeights : public GeneratorScene {
public:
    explicit MovingThroughWeights(HostOptions options = {}) : GeneratorScene{std::move(options)} {
        ground.position = Track::Keyed({{0, {}}, {1, {100, 0, 0}}});
        Item& camera = AddItem(ItemType::Camera, "Camera");
        camera.blurMode = BlurMode::Sampled;
        camera.blurLength = 0.02;
        Item& moss = AddObject("Moss", CubeMesh(1));
        moss.parent = rock.id;
        moss.position = {0, 0.5, 0};
    }

    // EntryGroup reaches into the loaded entry, so the load has to come before the wiring. The
    // gradient swings between 0 and 1. Over 2 units its sine runs through 18 radians, nearly three
    // waves, so a choice made anew at each sample would flip.
    void Load(const ChangingWeight& weight) {
        *ground.mesh = weight.mesh;
        SetObjectDetails(ground.id, weight.details);
        GeneratorScene::Load(weight.type, weight.settings,
                             Entry(rock.id, Stored(Byte("MHIE", 1), Block("MUNS", weight.byNodes ? 1 : 0))));
        if (weight.byNodes) {
            NodeEditor& nodes = EditorIn(EntryGroup());
            nodes.Connect(nodes.Output("Base Position"), nodes.Input("Weight"));
        } else {
            SetGradient(ParameterIn(EntryGroup(), "Weight"), "X Distance to Object", {},
                        [](double x) { return Vec{0.5 + 0.5 * std::sin(9 * x)}; });
        }
    }
};

/// A mesh blurs by its own motion, which here crosses 2 units too.
const ObjectDetails kBlurredAlong{.motion = std::vector<Placement>{{}, {.position = {2, 0, 0}}}};

const ChangingWeight kChangingWeights[] = {
    {kItem, {}},
    {kRectangle, Sides(20, 1, 20)},
    {kRadial, Stored(Block("ICNT", 300), ParameterBlock("ICRE", 20))},
    {kPoints, Block("IMPN", 1), GridMesh(20, 20, 20, 20), kBlurredAlong},
    {kPolygons, Block("IMPO", 1), GridMesh(20, 20, 20, 20), kBlurredAlong},
    {kSurface, Block("ICNT", 300), GridMesh(2, 2, 2, 2), {}, true},
    {kPath, Stored(Block("ICNT", 300), ParameterBlock("IPDI", 0.001))},
    // An offset that moves the instances along a straight spline at 100 units a second.
    {kSpline,
     Stored(Block("ICNT", 300), ParameterBlock("SPSP", 0.1),
            Block("SPOF", Block("VPRM", std::uint8_t{1}, 0.0, 0.0, 0.0, 0.0, 1.0, 100.0, 100.0, 100.0))),
     Mesh{{{0, 0, 0}, {1000, 0, 0}}, {}}},
};

std::vector<std::pair<std::uint32_t, QZItemID>> Numbers(const std::vector<Instance>& instances) {
    std::vector<std::pair<std::uint32_t, QZItemID>> numbers;
    for (const Instance& instance : instances) numbers.emplace_back(instance.id, instance.item);
    return numbers;
}

TEST(BuildingOnTheMove, EveryRenderSampleHasTheInstancesOfTheStillFrame) {
    MovingThroughWeights scene;
    for (const ChangingWeight& weight : kChangingWeights) {
        scene.Load(weight);
        const auto still = scene.Evaluate(0.5);
        const auto render = scene.Evaluate(0.5, BuildMode::Render);
        EXPECT_EQ(Numbers(render), Numbers(still)) << weight.type;
        // The loop below uses one index for both lists and must not run when they differ.
        if (Numbers(render) != Numbers(still)) continue;

        int strays = 0;
        for (std::size_t i = 0; i < render.size(); ++i) {
            const auto& samples = render[i].samples;
            ASSERT_THAT(samples, SizeIs(11)) << weight.type;
            const Vec start = samples[0].position;
            // An even, straight motion advances by a tenth of the way per sample. An instance that
            // changed its entry or its place in the list during the blur would leave this line.
            const Vec step = (samples[10].position - start) * 0.1;
            bool isStray = !(samples[0] == still[i].samples.at(0));
            for (int k = 1; k < 10; ++k) isStray = isStray || Length(samples[k].position - (start + step * k)) > 1e-3;
            strays += isStray;
        }
        EXPECT_EQ(strays, 0) << weight.type;
    }
}

TEST(BuildingOnTheMove, DrawsTheSameEntriesOnAnyNumberOfThreads) {
    std::vector<std::vector<Instance>> renders[2];
    for (const int threads : {1, 4}) {
        MovingThroughWeights scene{{.threads = threads}};
        for (const ChangingWeight& weight : kChangingWeights) {
            scene.Load(weight);
            renders[threads == 4].push_back(scene.Evaluate(0.5, BuildMode::Render));
        }
    }
    for (std::size_t i = 0; i < std::size(kChangingWeights); ++i) {
        EXPECT_TRUE(renders[0][i] == renders[1][i]) << kChangingWeights[i].type;
    }
}

TEST_F(Building, NodesTakeThePlaceOfParameters) {
    // These are the values for instance 3. Base Position leaves out the generator's own place: the
    // instance stands at z = 10 in the world, but the output has z = 0.
    const std::pair<const char*, Vec> outputs[] = {{"ID Index", {3, 3, 3}},
                                                   {"Fixed Float", {0.75, 0.75, 0.75}},
                                                   {"Fixed Random", Vec{1, 1, 1} * (WangHash32(3) / 4294967296.0)},
                                                   {"Base Position", {1.5, 0, 0}}};
    ground.position = {0, 0, 10};
    for (const int useNodes : {0, 1}) {
        Load(kRectangle, Sides(4, 1, 1), Entry(rock.id, Stored(Block("MOMD", 0), Block("MUNS", useNodes))));
        NodeEditor& nodes = EditorIn(EntryGroup());
        for (const auto& [output, value] : outputs) {
            nodes.Connect(nodes.Output(output), nodes.Input("Offset"));
            EXPECT_THAT(Positions(Evaluate()).at(3), IsNear(Vec{1.5, 0, 10} + value * useNodes)) << output;
        }
    }
}

TEST_F(Building, TexturesSeeTheSpotOfEachInstance) {
    ground.position = {1, 2, 3};
    // Polygon 0 has points 0 and 4 among its corners. The other two are missing from the map and
    // count as 0, so the centre gets (1 + 0.5) / 4 = 0.375.
    ground.mesh->maps.push_back({VertexMapType::Weight, "Density", {{0, {1}}, {4, {0.5F}}, {8, {9}}}});
    AddItem(ItemType::Camera, "Camera").position = {0.5, 2, -2.5};
    Item& sun = AddItem(ItemType::Light, "Sun");
    sun.lightType = LightType::Distant;
    sun.rotation = {0, pi / 6, 0};
    Item& lamp = AddItem(ItemType::Light, "Lamp");
    lamp.position = {3.5, 6, 2.5};

    // The spot is (0.5, 2, 2.5), the centre of polygon 0 in the world. The incidence angle is 90
    // times the cosine against the normal: the lamp lies along (0.6, 0.8, 0), which gives 72, and
    // the sun gives 90 * 0.5 = 45. Without an item the Z distance counts from the world's origin.
    const struct {
        const char* input;
        QZItemID item;
        double value;
    } cases[] = {{"Slope", 0, 0},
                 {"Incidence Angle", sun.id, 45},
                 {"Incidence Angle", lamp.id, 72},
                 {"Incidence Angle", 0, 0},
                 {"Distance to Camera", 0, 5},
                 {"Distance to Object", lamp.id, 5},
                 {"X Distance to Object", lamp.id, 3},
                 {"Y Distance to Object", lamp.id, 4},
                 {"Z Distance to Object", 0, 2.5},
                 {"Weight Map", 0, 0.375}};
    Load(kPolygons, {}, Entry(rock.id, Block("MOMD", 0)));
    for (const auto& [input, item, value] : cases) {
        SetGradient(ParameterIn(EntryGroup(), "Offset"), input, {.item = item, .weightMap = "Density"},
                    [](double x) { return Vec{x}; });
        EXPECT_THAT(Positions(Evaluate()), AreNear({{0.5 + value, 2, 2.5}})) << input;
    }

    // A triangle shares the spot between its three corners, a polygon of two points gives it to its first.
    ground.mesh->polygons = {{{0, 1, 4}}, {{8, 4}}};
    Load(kPolygons, Block("IMPO", 1), Entry(rock.id, Block("MOMD", 0)));
    SetGradient(ParameterIn(EntryGroup(), "Offset"), "Weight Map", {.weightMap = "Density"},
                [](double x) { return Vec{x}; });
    EXPECT_THAT(Positions(Evaluate()), AreNear({{2.0 / 3 + (1 + 0.5) / 3, 2, 7.0 / 3}, {1.5 + 9, 2, 3.5}}));
}

TEST_F(Building, SlopesMeasureTheNormalAgainstTheGeneratorsSecondWorldAxis) {
    // Pitched by p, the generator's item parameter 10 is (0, cos p, -sin p), and its ground faces (0, cos p, sin p).
    const struct {
        Vec rotation;
        Vec scaling;
        double slope;
    } cases[] = {{{}, {1, 2, 1}, 0}, {{0, pi / 6, 0}, {1, 1, 1}, 1 - std::cos(pi / 3)}};
    // The dot product of the two directions is cos² p - sin² p = cos 2p, so a pitch of pi / 6
    // gives a slope of 1 - cos(pi / 3) = 0.5. Doubling the height leaves the slope at 0, so
    // lengths do not enter.
    for (const auto& [rotation, scaling, slope] : cases) {
        ground.rotation = rotation;
        ground.scaling = scaling;
        Load(kPolygons, {}, Entry(rock.id, Block("MOMD", 0)));
        const Vec still = Positions(Evaluate()).at(0);
        SetGradient(ParameterIn(EntryGroup(), "Offset"), "Slope", {}, [](double x) { return Vec{x}; });
        EXPECT_THAT(Positions(Evaluate()), AreNear({still + Vec{slope, 0, 0}})) << rotation.y;
    }
}

}  // namespace
}  // namespace standin
