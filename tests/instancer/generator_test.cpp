/*
 * Tests a generator through its saved bytes, outlines and instances, and also through the live
 * model behind it. The tests load block data or send topics and events, then check which entries,
 * settings and used items result. A test may load several times into the same generator, and
 * settings that the new data leaves out can remain from the load before. The last two tests run a
 * whole life cycle, in Exercise, while the host withholds a service or lets an allocation fail.
 */
#include "instancer/generator.h"

#include <new>

#include "standin/core/services.h"
#include "standin/core/topics.h"
#include "standin/nodes/nodes.h"
#include "standin/scene/particles.h"
#include "tests/instancer/generator_scene.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class Generator : public GeneratorTest {
protected:
    // This is the generator's own data, not a copy, so a write through it shows in the next save
    // or evaluation.
    satchel::instancer::InstancerData& Model() const {
        return *static_cast<satchel::instancer::InstancerData*>(generator.Get());
    }
    satchel::instancer::MeshEntry& EntryAt(int index) const { return *Model().EntryList.Entries()[index]; }
    std::string Outline() const { return generator.Save().outline; }

    /// Gives every setting a value other than its default.
    void LoadUnusualSettings() {
        Bytes settings =
            Stored(Block("IGRP", "Pebbles"), Block("ISNT", 2), Block("ISNM", "Moss", "Default"), Block("IDSP", 0.5));
        // Each round puts one more block behind those collected so far. The value 2 differs from
        // the default of each of these settings, so a block that is lost on the way shows up in
        // the comparison.
        for (const char* id : {"ICNT", "IMPN", "IMPO", "ISTY", "IRLX", "IBXC", "IBYC", "IBZC", "ICAX", "IPUT", "IPFL",
                               "IPOL", "IPMO", "SPDS", "IMBS"}) {
            settings = Stored(settings, Block(id, 2));
        }
        Bytes entry = Stored(Block("MTGT", "Rock"), Block("MHIE", std::uint8_t{1}));
        // These blocks hold a single byte, while those of the next loop hold a 32-bit integer, so
        // the two lists can't be merged.
        for (const char* id : {"MCOL", "MDRW", "PRNT", "MXFR"}) entry = Stored(entry, Block(id, std::uint8_t{1}));
        for (const char* id :
             {"MVAR", "MALG", "MSPC", "MAWS", "MSMD", "MSTM", "MRMD", "MRCO", "MOMD", "MUNS", "MTGM", "MTGA"}) {
            entry = Stored(entry, Block(id, 2));
        }
        // The second entry has the ID with all bits set, which stands for the generator's own
        // item: it is saved as mesh -1, but with the ID and name of the ground.
        Load(kRadial, settings, Stored(Entry(rock.id, entry), Entry(~QZItemID{0})));
        // The value goes on counting across both groups, from 4 for the first parameter, so no two
        // parameters share a value and a mix-up between them can't go unnoticed.
        double value = 3;
        for (const EnvGroup* group : {Group(), EntryGroup()}) {
            for (VParm* parameter : group->parameters) parameter->Edit(++value);
        }
        NodeEditor& nodes = EditorIn(EntryGroup());
        // Without a connection, the saved node data would not show whether links between nodes
        // survive.
        nodes.Connect(nodes.AddConstant(2), nodes.Input("Scale"));
    }
};

TEST_F(Generator, StoresItsBlocksInOrder) {
    // The topic carries the ID of the item whose generator is meant, and points to the ID of the
    // item to add. The new entry has default settings, so the outline below pins the defaults as
    // well as the order and the width of the blocks.
    SendTopic(kInstanceTopic, static_cast<std::int32_t>(ground.id), &rock.id);
    EXPECT_EQ(
        Outline(),
        "VERS Version (u3) IGMA InstanceGenerator {IMSH Meshes {MITI ItemID (u268435457 'Rock') MITD ItemData {"
        "MLID Mesh (i268435457) MACT Active (b1) MCOL Color (b8) MDRW DrawMode (b2) PRNT ParentStop (b0) "
        "MWGT Weight {} MTSC TimeScale {} MTOF TimeOffset {} MHIE Hierarchy (b0) MXFR TransformMode (b1) "
        "MVAR TimeVariations (u10) MALG Alignment (i0) MSPC SplineCoordinates (i0) MASC AreaScale {} "
        "MANS NeutralScaleFactor {} MAWS UseWorldScale (i0) MSMD ScaleMode (i1) MSCL Scale {} MSMN ScaleMin {} "
        "MSMX ScaleMax {} MSTM StretchMode (i1) MSTR Stretch {} MSTN StretchMin {} MSTX StretchMax {} "
        "MRMD RotationMode (i1) MRCO RotationCoord (i0) MROT Rotation {} MRMN RotationMin {} MRMX RotationMax {} "
        "MOMD OffsetMode (i1) MOFF Offset {} MOMN OffsetMin {} MOMX OffsetMax {} MUNS UseNodes (i0) MNDS Nodes {} "
        "MTGT TargetItem ('') MTGM TargetMode (i0) MTGA TargetAxis (i0)}} IGRP GroupName ('') "
        "IEGN EnvelopeGroupName ('InstanceGenerator (1)') IGTY Type (u0) ICNT Instances (i1) IMPN MaxPoints (i0) "
        "IMPO MaxPolygons (i0) ISTY SurfaceType (i0) IRLX Relax (i1) IBXC RectangleXInstances (i5) "
        "IBYC RectangleYInstances (i5) IBZC RectangleZInstances (i5) IBXE RectangleXSpacing {} "
        "IBYE RectangleYSpacing {} IBZE RectangleZSpacing {} ICAX RadialAxis (i1) ICRE RadialRadius {} "
        "ICSA RadialStartAngle {} ICEA RadialEndAngle {} ICOF RadialOffset {} IPDI PathDistances {} "
        "IPDJ DistanceJitter {} IPOF TimeOffset {} IPUT UseTime (i1) IPTS TimeScale {} IPFL Follow (i1) "
        "IPPO PathOffset {} IPOQ OffsetFrequency {} IPOL UseLocalOffset (i1) IPMO ScaleMotionOnly (i1) "
        "ISTZ PathStartFrame (i0) IEND PathEndFrame (i30) SPSP SplineSeparation {} SPOF SplineOffset {} "
        "SPDS SplineDistribute {i0} IDSP DisplayScale (d1) IDSD InstanceSeed (i268435456) "
        "IMBS MotionBlurTimeSlices (i10)}");
}

TEST_F(Generator, SurvivesSaveLoadCopyAndRebuild) {
    LoadUnusualSettings();
    const SavedData saved = generator.Save();
    EXPECT_THAT(saved.outline, HasSubstr("ISNT SurfaceCount (i2) ISNM SurfaceName ('Moss' 'Default')"));
    EXPECT_THAT(saved.outline, HasSubstr("MITI ItemID (u268435456 'Ground') MITD ItemData {MLID Mesh (i-1)"));

    Instancer copy{"InstanceGenerator", ground.id};
    EXPECT_NE(FindGroup({"Ground", "InstanceGenerator (2)"}), nullptr);
    copy.CopyFrom(generator);
    // The group's name is saved too, and the copy's ends in (2), so the outlines and bytes can be
    // equal only once the names are.
    FindGroup({"Ground", "InstanceGenerator (2)"})->name = Group()->name;
    EXPECT_EQ(copy.Save().outline, saved.outline);
    EXPECT_EQ(copy.Save().bytes, saved.bytes);

    // The seed is not copied as it is: on another item the copy has that item's ID as its seed,
    // here 268435457 for the rock in place of 268435456 for the ground.
    Instancer elsewhere{"InstanceGenerator", rock.id};
    elsewhere.CopyFrom(generator);
    EXPECT_THAT(elsewhere.Save().outline, HasSubstr("InstanceSeed (i268435457)"));

    Instancer loaded{"InstanceGenerator", ground.id};
    // The second load must replace the entries of the first. If it added to them, the saved bytes
    // would grow.
    for (int round = 0; round < 2; ++round) loaded.Load(saved.bytes);
    EXPECT_EQ(loaded.Save().bytes, saved.bytes);

    EntryAt(1).Mesh = ground.id;
    EntryAt(1).Active = false;
    const Bytes explicitItems = generator.Save().bytes;
    // A refresh turns the placeholder ID into the ground's real ID, so the bytes become those
    // saved with the explicit ID. The entry also has to stay inactive, as that is in the bytes as
    // well.
    EntryAt(1).Mesh = ~QZItemID{0};
    SendMasterEvent(MasterEventRefreshAll);
    EXPECT_EQ(generator.Save().bytes, explicitItems);
}

TEST_F(Generator, LoadsOlderVersions) {
    const auto item = [](QZItemID id) { return Block("MITI", static_cast<std::uint32_t>(id), "name"); };
    // Data without a version block holds scale and target once for the whole generator, and
    // loading hands them to both entries. The second item has no settings block of its own and
    // must still become an entry.
    generator.Load(Block(
        "IGMA",
        Block("IMSH", item(rock.id), Block("MITD", Block("MDRW", std::uint8_t{4}), Block("MALG", 2)), item(ground.id)),
        Block("ISMD", 0), ParameterBlock("ISCL", 3), ParameterBlock("IASC", 1), Block("ITGT", "Rock"), Block("SPDS", 1),
        Block("IDSD", 7)));
    ASSERT_THAT(Model().EntryList.Entries(), SizeIs(2));
    EXPECT_EQ(EntryAt(0).DrawMode, 4);
    EXPECT_EQ(Model().InstanceSeed, 7U);
    EXPECT_EQ(Model().SplineDistribute, 0) << "not of version 1";
    for (const int index : {0, 1}) {
        EXPECT_EQ(EntryAt(index).Alignment, 0);
        EXPECT_EQ(EntryAt(index).TargetItem, "Rock");
        EXPECT_EQ(ParameterIn(EntryGroup(index), "Scale by Polygon Area").At(0).x, 0);
        EXPECT_EQ(ParameterIn(EntryGroup(index), "Scale").At(0).x, 3);
    }
    // The scale of 3 reaches the instance as the length of its first axis.
    EXPECT_EQ(Evaluate().at(0).samples[0].axes[0].x, 3);

    const Bytes settings = Block("MITD", Block("MCOL", std::uint8_t{2}), Block("MALG", 2), Block("MRCO", 1));
    // Settings can stand before the first item or after the last. The leading block goes to entry
    // 0 and the trailing one to entry 2, so entry 1 keeps the defaults, among them color 11.
    generator.Load(
        Stored(Block("VERS", 2U),
               Block("IGMA", Block("IMSH", settings, item(rock.id), item(ground.id), item(rock.id), settings),
                     Block("SPDS", 1))));
    ASSERT_THAT(Model().EntryList.Entries(), SizeIs(3));
    EXPECT_EQ(Model().SplineDistribute, 1);
    for (const int index : {0, 1, 2}) {
        EXPECT_EQ(EntryAt(index).Alignment, index == 1 ? 0 : 2);
        EXPECT_EQ(EntryAt(index).Color, index == 1 ? 11 : 2);
        EXPECT_EQ(EntryAt(index).RotationCoord, 0) << "not of version 2";
    }
}

TEST_F(Generator, LoadsDamagedDataSafely) {
    // Both values are just out of range and must leave the defaults in place. The entry names no
    // item either, so its mesh is 0 and it can yield no instances.
    const Bytes wildEntry = Block("MITD", Block("MCOL", std::uint8_t{15}), Block("MTGA", 3));
    // The stored count of surfaces contradicts the single name that follows. The loaded count has
    // to come out as 1 both times, whether the data claims -1 or the largest integer.
    for (const int count : {-1, INT32_MAX}) {
        Load(kRadial,
             Stored(Block("ISNT", count), Block("ISNM", "Moss"), Block("ICAX", -1),
                    Block("IDSP", count < 0 ? NAN : 2.0)),
             wildEntry);
        for (const char* kept : {"Mesh (i0)", "Color (b11)", "TargetAxis (i0)", "RadialAxis (i1)", "DisplayScale (d1)",
                                 "SurfaceCount (i1)"}) {
            EXPECT_THAT(Outline(), HasSubstr(kept));
        }
        EXPECT_THAT(Evaluate(), IsEmpty());
        EXPECT_THAT(generator.UsedItems(), ElementsAre(ground.id));
    }

    LoadUnusualSettings();
    const Bytes whole = generator.Save().bytes;
    // A damaged count could otherwise ask for an enormous number of instances.
    generator.LimitInstances(100);
    // Each round damages one byte of a fresh copy, every 23rd in turn, by flipping three of its
    // bits. There is nothing to compare afterwards: the test is that loading and evaluating come
    // through.
    for (std::size_t place = 0; place < whole.size(); place += 23) {
        Bytes damaged = whole;
        damaged[place] ^= 0xC1;
        generator.Load(damaged);
        generator.Evaluate(0, BuildMode::Render);
    }
}

TEST_F(Generator, DescribesItself) {
    // The count is the product of the sides, 2 * 3 * 4 = 24, and the display scale of 0.5 doesn't
    // reduce it.
    Build(kRectangle, Stored(Sides(2, 3, 4), Block("IDSP", 0.5)));
    EXPECT_EQ(generator.Describe(), "msg_PluginName - msg_RectangleArray 24 msg_Instances\n");
    Build(kPoints, Stored(Block("IMPN", 1), Block("IGRP", "Pebbles")));
    EXPECT_EQ(generator.Describe(), "IG: Pebbles - msg_Points 4 msg_Instances\n");
    // The value 9 is one past kSpline, so the line has neither type nor count. The group name is
    // still there from the load before, since this one doesn't set it.
    Build(GeneratorType{9});
    EXPECT_EQ(generator.Describe(), "IG: Pebbles\n");
}

TEST_F(Generator, AddsItemsThatAreSentToIt) {
    const QZItemID moss = AddObject("Moss", CubeMesh(1)).id;
    FindItem(moss)->parent = rock.id;
    rock.pivot = {1, 0, 0};
    // This topic is meant for the rock, so the generator on the ground must ignore it.
    SendTopic(kInstanceTopic, static_cast<std::int32_t>(rock.id), &rock.id);
    EXPECT_THAT(generator.UsedItems(), ElementsAre(ground.id));

    // The rock has a child, so its entry is added with the hierarchy switched on, and the moss
    // counts as used without an entry of its own. The rock's pivot of 1 along X puts its instance
    // at -1.
    SendTopic(kInstanceTopic, static_cast<std::int32_t>(ground.id), &rock.id);
    EXPECT_THAT(generator.UsedItems(), ElementsAre(rock.id, moss, ground.id));
    EXPECT_THAT(Outline(), HasSubstr("Hierarchy (b1) MXFR TransformMode (b2)"));
    EXPECT_THAT(Positions(Evaluate()), AreNear({{-1, 0, 0}, {0, 0, 0}}));

    // Each added entry takes the next color, starting at 8 and wrapping after 14: entry 6 gets 8 +
    // 6 = 14, and entry 7 gets 0.
    for (int more = 0; more < 7; ++more) SendTopic(kInstanceTopic, static_cast<std::int32_t>(ground.id), &ground.id);
    EXPECT_EQ(EntryAt(6).Color, 14);
    EXPECT_EQ(EntryAt(7).Color, 0);
}

TEST_F(Generator, FollowsChangedIDsAndNames) {
    const QZItemID tree = AddObject("Tree", CubeMesh(1)).id;
    const QZItemID lamp = AddItem(ItemType::Light, "Lamp").id;
    // The two rock entries stand side by side on purpose of the removal below: a loop that skips
    // an entry after erasing one would leave the second behind.
    Load(
        kItem, {},
        Stored(Entry(tree, Block("MTGT", "Lamp")), Entry(rock.id), Entry(rock.id), Entry(tree, Block("MTGT", "Rock"))));
    Evaluate();
    generator.Rename({{"Ground", "Earth", ground.id}, {"Lamp", "Torch", lamp}});
    EXPECT_EQ(EntryAt(0).TargetItem, "Torch");

    const QZItemID field = AddObject("Field", {}).id;
    // All changes apply at once. The tree takes over the rock's old ID, and must not then be
    // removed by the rock's own change to 0. Targets follow by ID and take the name of the item
    // now there, so the lamp's becomes "Tree", while a removed target leaves an empty name.
    generator.ChangeIDs({{rock.id, 0}, {tree, rock.id}, {lamp, tree}, {ground.id, field}});
    EXPECT_THAT(generator.UsedItems(), ElementsAre(rock.id, tree, rock.id, field));
    EXPECT_EQ(EntryAt(0).TargetItem, "Tree");
    EXPECT_EQ(EntryAt(1).TargetItem, "");
    EXPECT_EQ(Evaluate().at(0).id, field - kFirstObjectID);
}

TEST_F(Generator, KeepsFreedEntriesOutOfTheSelection) {
    Load(kItem, {}, Stored(Entry(rock.id), Entry(ground.id), Entry(rock.id)));
    // The selection holds pointers to entries, so an entry has to leave it before it is freed.
    auto& selected = Model().SelectedEntries;
    selected = {&EntryAt(0), &EntryAt(1)};
    SendMasterEvent(MasterEventRefreshAll);
    EXPECT_THAT(selected, testing::UnorderedElementsAre(&EntryAt(0), &EntryAt(1)));
    SendMasterEvent(MasterEventItemRemoved, rock.id);
    EXPECT_THAT(generator.UsedItems(), ElementsAre(ground.id, rock.id, ground.id));
    // The former entry 1 has moved up to index 0 and is still the same object, so its pointer
    // stays selected.
    EXPECT_THAT(selected, ElementsAre(&EntryAt(0)));
    generator.Load({});
    EXPECT_THAT(selected, IsEmpty());
}

TEST_F(Generator, LooksSurfacesUpAgainWhenItsOwnMeshChanges) {
    Load(kPolygons, Block("ISNM", "Moss"), Entry(rock.id));
    ground.mesh->polygons[0].tags[PolygonTag::Surface] = "Moss";
    // A change to another mesh doesn't trigger the lookup, so the new tag goes unseen until the
    // ground's own mesh is reported as changed.
    SendMasterEvent(MasterEventMeshChange, rock.id);
    EXPECT_THAT(Evaluate(), IsEmpty());
    SendMasterEvent(MasterEventMeshChange, ground.id);
    EXPECT_THAT(Evaluate(), SizeIs(1));
}

TEST_F(Generator, AnswersItsParametersAndNodeEditors) {
    Load(kItem, {}, Entry(rock.id));
    const UpdateRequest update{"InstancerHandler", generator.Get()};
    VParm& scale = ParameterIn(EntryGroup(), "Scale");
    scale.Send(VParmEvent::EnvelopeRemoved);
    EXPECT_THAT(TakeUpdateRequests(), IsEmpty());
    scale.Edit(2);
    ParameterIn(Group(), "Offset").Edit(1);
    // Taking the requests also empties the list, so each check sees just what happened since the
    // one before. Parameters of an entry and of the generator itself ask for the same update.
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(update, update));
    NodeEditor& nodes = EditorIn(EntryGroup());
    nodes.Connect(nodes.Output("ID Index"), nodes.Input("Weight"));
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(update));

    std::array<double, 6> box{};
    EXPECT_EQ(scale.Send(VParmEvent::BoundsWanted, box.data()), 1);
    // The box holds the lowest and highest value for each axis in turn: the ground reaches from -1
    // to 1 in X and Z and is flat in Y.
    EXPECT_THAT(box, ElementsAre(-1, 1, 0, 0, -1, 1));
    EXPECT_EQ(nodes.Bounds(), box);
    EXPECT_EQ(scale.Send(VParmEvent::BoundsWanted), 0) << "nowhere to put the box";
    EXPECT_EQ(scale.Send(VParmEvent::EnvelopeRemoved), 1);

    const Instancer onLamp{"InstanceGenerator", AddItem(ItemType::Light, "Lamp").id};
    VParm& radius = ParameterIn(FindGroup({"Lamp", "InstanceGenerator (1)"}), "RadialRadius");
    EXPECT_EQ(radius.Send(VParmEvent::BoundsWanted, box.data()), 0) << "a light has no mesh";
    radius.Edit(2);
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(UpdateRequest{"InstancerHandler", onLamp.Get()}));
}

/// Goes through the life of a generator of every type, whatever the host refuses on the way.
void Exercise(QZItemID item, QZItemID source) {
    Instancer generator{"InstanceGenerator", item};
    Instancer copy{"InstanceGenerator", item};
    // Under a withheld service or a failed allocation there may be no generator to work with,
    // which is a valid end here.
    if (!generator || !copy) return;
    // A load that runs out of memory raises it, and the host goes on without the data.
    const auto load = [](Instancer& into, const Bytes& data) {
        try {
            into.Load(data);
        } catch (const std::bad_alloc&) {
        }
    };
    load(generator,
         Stored(Block("VERS", 3U), Block("IGMA", Block("IMSH", Entry(source, Block("MUNS", 1))), Block("ICNT", 2),
                                         Sides(1, 1, 2), Block("ISTY", 1), Block("ISNM", "Default"))));
    copy.CopyFrom(generator);
    load(copy, generator.Save().bytes);
    generator.BeginRender();
    for (std::uint32_t type = kItem; type <= kSpline; ++type) {
        // Setting the type in the model keeps the loaded entry and settings, so each type runs on
        // the same data without another load that might fail.
        static_cast<satchel::instancer::InstancerData*>(generator.Get())->Type = type;
        generator.Evaluate(0, BuildMode::Render);
    }
    generator.EndRender();
    // The generator's own item is listed even without entries, so this holds after a failed load
    // too.
    EXPECT_THAT(generator.UsedItems(), Not(IsEmpty()));
}

TEST(GeneratorServices, AnyOneMayBeMissing) {
    const std::set<std::string> essential{VParmFuncs::kName, ItemInfo::kName, ObjectInfo::kName, InstanceUpdate::kName};
    TestHost host;
    const QZItemID ground = AddObject("Ground", GridMesh(1, 1, 1, 1)).id;
    AddParticles(ground, {{ParticleData::WorldPosition, {{}}}});
    for (const std::string& service : ServiceNames()) {
        // The assignment replaces the whole list, so just one service is missing in each round.
        Options().withheld = {service};
        EXPECT_EQ(Instancer("InstanceGenerator", ground).Activation(),
                  essential.contains(service) ? ActivateResult::MissingService : ActivateResult::Ready);
        Exercise(ground, ground);
    }
}

TEST(GeneratorServices, AnyAllocationMayFail) {
    // With a single thread the allocations come in a repeatable order, so that each round can
    // reach one further than the last.
    const TestHost host{{.threads = 1}};
    const QZItemID ground = AddObject("Ground", GridMesh(1, 1, 1, 1)).id;
    int successes = 0;
    do {
        // The first round allows no allocation, the next one, and so on. The loop ends when a run
        // finishes with the fault still pending, as then no allocation was left to fail.
        AllocationFault().After(successes++);
        Exercise(ground, ground);
    } while (!AllocationFault().Cancel());
}

}  // namespace
}  // namespace standin
