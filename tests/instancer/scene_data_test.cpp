/*
 * Checks how instancer data is read from stored bytes and written back. The tests assemble blocks
 * by hand, load them into the generator, look at the resulting model and at the environment groups
 * that hold the parameter channels, and then compare a new save byte for byte or through its text
 * outline. Data of versions 1 and 2 is checked by its loaded values first and then by a second
 * round trip in the current format. The last test makes allocations fail one after another during
 * a load and checks what is left behind.
 */
#include "instancer/scene_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

#include "standin/core/topics.h"
#include "standin/nodes/nodes.h"
#include "tests/instancer/generator_scene.h"

// Stored data of each version, written out block by block as the format describes it.

namespace standin {
namespace {

using satchel::instancer::InstancerData;
using satchel::instancer::MeshEntry;
using testing::IsEmpty;
using testing::SizeIs;

// The cast gives the block a one-byte payload. A plain int is stored as another type, which the
// outline shows as i instead of b, so the bytes would no longer match.
Bytes Byte(const char* id, int value) { return Block(id, static_cast<std::uint8_t>(value)); }
// An entry without nodes still stores this nesting, a GRPH block around an empty NODS block.
Bytes EmptyGraph(const char* id) { return Block(id, Block("GRPH", Block("NODS"))); }

/// Of the first place where `from` stands, which has the size of `to`.
void Replace(Bytes& bytes, const Bytes& from, const Bytes& to) {
    // Equal sizes keep the lengths in the surrounding block headers true. A failed assertion
    // leaves this helper but not the test that called it.
    ASSERT_EQ(from.size(), to.size());
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    // This has to come before the copy, which would otherwise write past the end when nothing was
    // found.
    ASSERT_NE(at, bytes.end());
    std::copy(to.begin(), to.end(), at);
}

/// Makes parameter blocks, each with a value of its own, and remembers which channel should receive it.
class Parameters {
public:
    // One channel name with the value that was stored for it.
    struct Expected {
        std::string channel;
        Vec value;
    };

    // Counts up before it builds the value, so the first block gets (1, 1.25, 1.5) and the second
    // (2, 2.25, 2.5). No two channels and no two components are alike, and a mix-up of either
    // shows. The calls stand as arguments of one Block call, where C++ leaves their order open, so
    // the number a channel gets may differ between compilers. That does no harm, because the value
    // is remembered together with its channel.
    Bytes operator()(const char* id, std::string channel) {
        ++count_;
        const Vec value{count_, count_ + 0.25, count_ + 0.5};
        expected_.push_back({std::move(channel), value});
        return ParameterBlock(id, value);
    }

    /// Of the channels in that group.
    void Check(const EnvGroup* group) const {
        // Leaves this method only, so a missing group is reported once and the calling test goes
        // on.
        ASSERT_NE(group, nullptr);
        // The quarters and halves are exact in binary, so comparing for equality works without a
        // tolerance.
        for (const auto& [channel, value] : expected_) EXPECT_EQ(ParameterIn(group, channel).At(0), value) << channel;
    }

private:
    double count_ = 0;
    // Filled as a side effect of building the blocks, so Check has something to compare only after
    // the data was made.
    std::vector<Expected> expected_;
};

// Adds access to the loaded model and two ready-made sets of blocks. The generator under test
// belongs to the item ground, which is why ground's ID and name turn up wherever a fallback is
// saved.
class SceneData : public GeneratorTest {
protected:
    // The downcast is not checked at run time; it relies on the generator holding instancer data.
    InstancerData& Model() const { return *static_cast<InstancerData*>(generator.Get()); }
    // The index is not checked, so the tests assert the number of entries before they call this.
    MeshEntry& EntryAt(int index) const { return *Model().EntryList.Entries()[index]; }

    /// An entry of version 3 with every block at its default.
    static Bytes DefaultEntry(std::int32_t item) {
        // The order of the blocks and the type of each payload count, since the result is compared
        // with saved bytes: MVAR is unsigned, for example, while MALG is signed. The item is a
        // signed number here, whereas MITI stores the same ID unsigned.
        return Block("MITD", Block("MLID", item), Byte("MACT", 1), Byte("MCOL", 11), Byte("MDRW", 2), Byte("PRNT", 0),
                     ParameterBlock("MWGT", 1), ParameterBlock("MTSC", 1), ParameterBlock("MTOF", 0), Byte("MHIE", 0),
                     Byte("MXFR", 0), Block("MVAR", 10U), Block("MALG", 0), Block("MSPC", 0), ParameterBlock("MASC", 0),
                     ParameterBlock("MANS", 1), Block("MAWS", 0), Block("MSMD", 1), ParameterBlock("MSCL", 1),
                     ParameterBlock("MSMN", 1), ParameterBlock("MSMX", 1), Block("MSTM", 1), ParameterBlock("MSTR", 0),
                     ParameterBlock("MSTN", 0), ParameterBlock("MSTX", 0), Block("MRMD", 1), Block("MRCO", 0),
                     ParameterBlock("MROT", 0), ParameterBlock("MRMN", 0), ParameterBlock("MRMX", 0), Block("MOMD", 1),
                     ParameterBlock("MOFF", 0), ParameterBlock("MOMN", 0), ParameterBlock("MOMX", 0), Block("MUNS", 0),
                     EmptyGraph("MNDS"), Block("MTGT", ""), Block("MTGM", 0), Block("MTGA", 0));
    }

    /// Version 3 with every setting other than its default, in the order in which it is saved.
    Bytes UnusualData(Parameters& generatorParameters, Parameters& entryParameters) const {
        Parameters& p = entryParameters;
        // The blocks made by p also record their channels, so each call of this method adds to
        // both Parameters objects. One call per pair keeps the data and the expectations together.
        const Bytes entry = Block(
            "MITD", Block("MLID", static_cast<std::int32_t>(rock.id)), Byte("MACT", 0), Byte("MCOL", 3),
            Byte("MDRW", 1), Byte("PRNT", 2), p("MWGT", "Weight"), p("MTSC", "TimeScale"), p("MTOF", "TimeOffset"),
            Byte("MHIE", 1), Byte("MXFR", 2), Block("MVAR", 7U), Block("MALG", 3), Block("MSPC", 1),
            p("MASC", "Scale by Polygon Area"), p("MANS", "Neutral Scale Factor"), Block("MAWS", 1), Block("MSMD", 0),
            p("MSCL", "Scale"), p("MSMN", "ScaleMin"), p("MSMX", "ScaleMax"), Block("MSTM", 0), p("MSTR", "Stretch"),
            p("MSTN", "StretchMin"), p("MSTX", "StretchMax"), Block("MRMD", 2), Block("MRCO", 1), p("MROT", "Rotation"),
            p("MRMN", "RotationMin"), p("MRMX", "RotationMax"), Block("MOMD", 0), p("MOFF", "Offset"),
            p("MOMN", "OffsetMin"), p("MOMX", "OffsetMax"), Block("MUNS", 1), EmptyGraph("MNDS"),
            Block("MTGT", "Ground"), Block("MTGM", 1), Block("MTGA", 2));
        Parameters& g = generatorParameters;
        // A few values are bound by what a save writes. ISTZ and IEND are the frames of the scene,
        // 0 and 30, since others would not come back. ISNT is the number of names in the ISNM
        // block after it. The seed 0x89ABCDEF is above the largest signed 32-bit number, so it is
        // stored as -1985229329 and has to be read back as unsigned. The second entry has the item
        // -1, for which MITI names the generator's own item, ground.
        return Stored(
            Block("VERS", 3U),
            Block("IGMA",
                  Block("IMSH", Block("MITI", static_cast<std::uint32_t>(rock.id), "Rock"), entry,
                        Block("MITI", static_cast<std::uint32_t>(ground.id), "Ground"), DefaultEntry(-1)),
                  Block("IGRP", "Pebbles"), Block("IEGN", "Scatter"), Block("IGTY", 6U), Block("ICNT", 12),
                  Block("IMPN", 1), Block("IMPO", 1), Block("ISTY", 1), Block("IRLX", 4), Block("ISNT", 2),
                  Block("ISNM", "Moss", "Default"), Block("IBXC", 2), Block("IBYC", 3), Block("IBZC", 4),
                  g("IBXE", "RectangleXSpacing"), g("IBYE", "RectangleYSpacing"), g("IBZE", "RectangleZSpacing"),
                  Block("ICAX", 0), g("ICRE", "RadialRadius"), g("ICSA", "RadialStartAngle"),
                  g("ICEA", "RadialEndAngle"), g("ICOF", "RadialOffset"), g("IPDI", "PathDistance"),
                  g("IPDJ", "DistanceJitter"), g("IPOF", "Offset"), Block("IPUT", 0), g("IPTS", "TimeScale"),
                  Block("IPFL", 0), g("IPPO", "PathOffset"), g("IPOQ", "OffsetFrequency"), Block("IPOL", 0),
                  Block("IPMO", 0), Block("ISTZ", 0), Block("IEND", 30), g("SPSP", "SplineSeparation"),
                  g("SPOF", "SplineOffset"), Block("SPDS", 1), Block("IDSP", 0.25),
                  Block("IDSD", static_cast<std::int32_t>(0x89ABCDEFU)), Block("IMBS", 4)));
    }
};

// Loads nearly nothing, one entry with the item -1, and expects a save to spell out the defaults.
// ISNT and ISNM are absent from the expected data, since without surface names neither is written.
// The seed defaults to the ID of the generator's item.
TEST_F(SceneData, StoresTheDefaultsThatMissingBlocksLeave) {
    generator.Load(Stored(Block("VERS", 3U), Block("IGMA", Block("IMSH", Block("MITD", Block("MLID", -1))))));
    const Bytes expected = Stored(
        Block("VERS", 3U),
        Block("IGMA", Block("IMSH", Block("MITI", static_cast<std::uint32_t>(ground.id), "Ground"), DefaultEntry(-1)),
              Block("IGRP", ""), Block("IEGN", "InstanceGenerator (1)"), Block("IGTY", 0U), Block("ICNT", 1),
              Block("IMPN", 0), Block("IMPO", 0), Block("ISTY", 0), Block("IRLX", 1), Block("IBXC", 5),
              Block("IBYC", 5), Block("IBZC", 5), ParameterBlock("IBXE", 1), ParameterBlock("IBYE", 1),
              ParameterBlock("IBZE", 1), Block("ICAX", 1), ParameterBlock("ICRE", 1), ParameterBlock("ICSA", 0),
              ParameterBlock("ICEA", 2 * std::numbers::pi), ParameterBlock("ICOF", 0), ParameterBlock("IPDI", 0.1),
              ParameterBlock("IPDJ", 0), ParameterBlock("IPOF", 0), Block("IPUT", 1), ParameterBlock("IPTS", 1),
              Block("IPFL", 1), ParameterBlock("IPPO", 0), ParameterBlock("IPOQ", 0), Block("IPOL", 1),
              Block("IPMO", 1), Block("ISTZ", 0), Block("IEND", 30), ParameterBlock("SPSP", 0.1),
              ParameterBlock("SPOF", 0), Block("SPDS", 0), Block("IDSP", 1.0),
              Block("IDSD", static_cast<std::int32_t>(ground.id)), Block("IMBS", 10)));
    // Comparing whole bytes also covers the order of the blocks and the payload types, not just
    // the values.
    EXPECT_EQ(generator.Save().bytes, expected);
}

// The expectations on the model show that each value reached its own field. The byte comparison
// alone would not, as two fields swapped both in reading and in writing would cancel out.
TEST_F(SceneData, ReadsEveryBlockOfVersion3AndWritesTheSameBytes) {
    Parameters generatorParameters, entryParameters;
    // Has to run before the Check calls below, because building the data fills both Parameters
    // objects.
    const Bytes data = UnusualData(generatorParameters, entryParameters);
    generator.Load(data);

    const InstancerData& model = Model();
    EXPECT_EQ(model.GroupName, "Pebbles");
    // Finding the group under this name also shows that IEGN renamed it from its default,
    // InstanceGenerator (1).
    generatorParameters.Check(FindGroup({"Ground", "Scatter"}));
    EXPECT_EQ(model.Type, 6U);
    EXPECT_EQ(model.Instances, 12);
    EXPECT_EQ(model.MaxPoints, 1);
    EXPECT_EQ(model.MaxPolygons, 1);
    EXPECT_EQ(model.SurfaceType, 1);
    EXPECT_EQ(model.Relax, 4);
    ASSERT_THAT(model.SurfaceNames, SizeIs(2));
    EXPECT_EQ(model.SurfaceNames[0].name, "Moss");
    EXPECT_EQ(model.SurfaceNames[1].name, "Default");
    EXPECT_EQ(model.RectangleXInstances, 2);
    EXPECT_EQ(model.RectangleYInstances, 3);
    EXPECT_EQ(model.RectangleZInstances, 4);
    EXPECT_EQ(model.RadialAxis, 0);
    EXPECT_EQ(model.UseTime, 0);
    EXPECT_EQ(model.Follow, 0);
    EXPECT_EQ(model.UseLocalOffset, 0);
    EXPECT_EQ(model.ScaleMotionOnly, 0);
    EXPECT_EQ(model.SplineDistribute, 1);
    EXPECT_EQ(model.DisplayScale, 0.25);
    // Stored as a negative number, and read back with the same bits as unsigned.
    EXPECT_EQ(model.InstanceSeed, 0x89ABCDEFU);
    EXPECT_EQ(model.MotionBlurTimeSlices, 4);

    ASSERT_THAT(model.EntryList.Entries(), SizeIs(2)) << "each MITD makes one entry; MITI is skipped";
    const MeshEntry& entry = EntryAt(0);
    EXPECT_NE(FindGroup({"Ground", "Scatter", std::to_string(rock.id)}), nullptr) << "named by the decimal ID";
    entryParameters.Check(FindGroup({"Ground", "Scatter", std::to_string(rock.id)}));
    EXPECT_EQ(entry.Mesh, rock.id);
    EXPECT_FALSE(entry.Active);
    EXPECT_EQ(entry.Color, 3);
    EXPECT_EQ(entry.DrawMode, 1);
    EXPECT_EQ(entry.ParentStop, 2);
    EXPECT_TRUE(entry.Hierarchy);
    EXPECT_EQ(entry.TransformMode, 2);
    EXPECT_EQ(entry.TimeVariations, 7U);
    EXPECT_EQ(entry.Alignment, 3);
    EXPECT_EQ(entry.SplineCoordinates, 1);
    EXPECT_EQ(entry.UseWorldScale, 1);
    EXPECT_EQ(entry.ScaleMode, 0);
    EXPECT_EQ(entry.StretchMode, 0);
    EXPECT_EQ(entry.RotationMode, 2);
    EXPECT_EQ(entry.RotationCoord, 1);
    EXPECT_EQ(entry.OffsetMode, 0);
    EXPECT_EQ(entry.UseNodes, 1);
    EXPECT_EQ(entry.TargetItem, "Ground");
    EXPECT_EQ(entry.TargetMode, 1);
    EXPECT_EQ(entry.TargetAxis, 2);
    EXPECT_EQ(entry.ReferenceItem, rock.id) << "loading leaves it at the item";
    // The stored -1 is widened with its sign, so every bit of the ID is set whatever its width.
    EXPECT_EQ(EntryAt(1).Mesh, ~QZItemID{0});
    EXPECT_NE(FindGroup({"Ground", "Scatter", "-1"}), nullptr);

    EXPECT_EQ(generator.Save().bytes, data);
    // Loads over a generator that already has two entries and the group name Scatter. The bytes
    // match only if the load replaces the old entries instead of adding to them and takes the name
    // again without a number behind it.
    generator.Load(generator.Save().bytes);
    EXPECT_EQ(generator.Save().bytes, data);
}

// Covers the two other ways in which settings travel, copying to another generator and rebuilding
// after an event of the host.
TEST_F(SceneData, CopiesAndRebuildsCarryEverySetting) {
    // Created while the fixture's generator still has its default name, so this one's group gets
    // the number 2.
    Instancer copy{"InstanceGenerator", ground.id};
    Parameters generatorParameters, entryParameters;
    const Bytes data = UnusualData(generatorParameters, entryParameters);
    generator.Load(data);

    copy.CopyFrom(generator);
    // A copy keeps its own group name. Renaming the group by hand makes the IEGN block equal to
    // that of the source, so that the rest can be compared as bytes.
    FindGroup({"Ground", "InstanceGenerator (2)"})->name = "Scatter";
    Bytes expected = data;
    Replace(expected, Block("IDSD", static_cast<std::int32_t>(0x89ABCDEFU)),
            Block("IDSD", static_cast<std::int32_t>(ground.id)));
    // Changes the first match, which is the rock entry; the second entry is active already.
    Replace(expected, Byte("MACT", 0), Byte("MACT", 1));
    EXPECT_EQ(copy.Save().bytes, expected) << "all but the seed, and the copied entries are active";
    // Copying adds to the entries that are there: 2 from the first copy and 2 from this one make
    // 4.
    copy.CopyFrom(generator);
    EXPECT_THAT(static_cast<InstancerData*>(copy.Get())->EntryList.Entries(), SizeIs(4));

    // The event makes the generator rebuild its entries. The rock entry comes through unchanged,
    // while the -1 of the other becomes the ID of ground.
    SendMasterEvent(MasterEventRefreshAll);
    Bytes rebuilt = data;
    Replace(rebuilt, Block("MLID", -1), Block("MLID", static_cast<std::int32_t>(ground.id)));
    EXPECT_EQ(generator.Save().bytes, rebuilt) << "a rebuilt entry names the generator's item";
}

// In version 2 each MITI makes an entry and a following MITD holds its settings. The two MITI
// blocks with one MITD between them therefore give two entries, the second with defaults.
TEST_F(SceneData, ReadsVersion2) {
    // MLID, PRNT, MSPC, MAWS and MRCO do not belong to version 2. They have values other than the
    // defaults here, so that reading them by mistake would show: MLID names ground, for example,
    // while the entry has to stay with rock.
    const Bytes settings =
        Block("MITD", Block("MLID", static_cast<std::int32_t>(ground.id)), Byte("PRNT", 3), Block("MSPC", 1),
              Block("MAWS", 1), Block("MRCO", 1), Byte("MACT", 0), Byte("MCOL", 4), Byte("MDRW", 0),
              ParameterBlock("MWGT", 0.5), Byte("MHIE", 1), Byte("MXFR", 1), Block("MVAR", 3U), Block("MALG", 2),
              ParameterBlock("MASC", 0.75), Block("MSMD", 0), ParameterBlock("MSCL", 2), Block("MUNS", 1),
              Block("MTGT", "Ground"), Block("MTGM", 1), Block("MTGA", 1));
    generator.Load(
        Stored(Block("VERS", 2U), Block("IGMA",
                                        Block("IMSH", Block("MITI", static_cast<std::uint32_t>(rock.id), "Pebble"),
                                              settings, Block("MITI", 0x90000000U, "Far")),
                                        Block("ISTZ", 5), Block("IEND", 9), ParameterBlock("SPSP", 0.5),
                                        Block("SPDS", 1), Block("IDSP", 0.5), Block("IMBS", 3))));

    ASSERT_THAT(Model().EntryList.Entries(), SizeIs(2));
    // The top bit is set. Read as signed, the ID would be -1879048192, and the group would have
    // that name.
    EXPECT_EQ(EntryAt(1).Mesh, 0x90000000U);
    EXPECT_EQ(EntryGroup(1)->name, "2415919104") << "the stored ID is unsigned";
    const MeshEntry& entry = EntryAt(0);
    const EnvGroup* const group = FindGroup({"Ground", "InstanceGenerator (1)", std::to_string(rock.id)});
    ASSERT_NE(group, nullptr) << "named by the decimal ID, not by the stored name";
    EXPECT_EQ(entry.Mesh, rock.id) << "MLID is not of version 2";
    EXPECT_EQ(entry.ParentStop, 0);
    EXPECT_EQ(entry.SplineCoordinates, 0);
    EXPECT_EQ(entry.UseWorldScale, 0);
    EXPECT_EQ(entry.RotationCoord, 0);
    EXPECT_FALSE(entry.Active);
    EXPECT_EQ(entry.Color, 4);
    EXPECT_EQ(entry.DrawMode, 0);
    EXPECT_TRUE(entry.Hierarchy);
    EXPECT_EQ(entry.TransformMode, 1);
    EXPECT_EQ(entry.TimeVariations, 3U);
    EXPECT_EQ(entry.Alignment, 2);
    EXPECT_EQ(entry.ScaleMode, 0);
    EXPECT_EQ(entry.UseNodes, 1);
    EXPECT_EQ(entry.TargetItem, "Ground");
    EXPECT_EQ(entry.TargetMode, 1);
    EXPECT_EQ(entry.TargetAxis, 1);
    EXPECT_EQ(ParameterIn(group, "Weight").At(0).x, 0.5);
    EXPECT_EQ(ParameterIn(group, "Scale by Polygon Area").At(0).x, 0.75);
    EXPECT_EQ(ParameterIn(group, "Scale").At(0).x, 2);

    EXPECT_EQ(ParameterIn(Group(), "SplineSeparation").At(0).x, 0.5);
    EXPECT_EQ(Model().SplineDistribute, 1);
    EXPECT_EQ(Model().DisplayScale, 0.5);
    EXPECT_EQ(Model().MotionBlurTimeSlices, 3);

    const SavedData saved = generator.Save();
    EXPECT_THAT(saved.outline, testing::StartsWith("VERS Version (u3)"));
    EXPECT_THAT(saved.outline, testing::HasSubstr("ISTZ PathStartFrame (i0) IEND PathEndFrame (i30)"))
        << "the scene's frames, not those read";
    // The data was saved as version 3, so this second load goes through the current reader and
    // must lose nothing.
    generator.Load(saved.bytes);
    EXPECT_EQ(generator.Save().bytes, saved.bytes);
}

// In version 1 most entry settings stand once in IGMA, behind the list of entries. They can be
// given to the entries only after the list was read, which is why both entries are checked for the
// same values.
TEST_F(SceneData, ReadsVersion1WithOneSetOfEntrySettingsForAll) {
    // A node graph of which the Scale input is driven, as a scene of today stores it.
    generator.Load(GeneratorData(kItem, {}, Entry(rock.id)));
    NodeEditor& editor = EditorIn(EntryGroup());
    editor.Connect(editor.AddConstant(2), editor.Input("Scale"));
    // With one entry in the scene there is one MNDS block, so the search below cannot hit the
    // graph of another.
    const Bytes today = generator.Save().bytes;
    const Bytes header = Block("MNDS");
    // Looks for the four bytes of the ID alone. The header made above goes on with the size of an
    // empty block, which the driven graph does not have.
    const auto at = std::search(today.begin(), today.end(), header.begin(), header.begin() + 4);
    ASSERT_NE(at, today.end());
    std::uint32_t size = 0;
    // A block is a four-byte ID, a four-byte size and the payload. The size is copied out because
    // the bytes need not be aligned for a 32-bit read.
    std::memcpy(&size, &*(at + 4), sizeof size);
    // Puts the same payload, which starts 8 bytes in, under the ID that version 1 uses for the
    // graph.
    const Bytes graph = StoredBlock("INDS", Bytes(at + 8, at + 8 + size));

    Parameters shared;
    const auto item = [](QZItemID id) { return Block("MITI", static_cast<std::uint32_t>(id), "name"); };
    // Belongs to the item before it, rock. Ground has no such block and keeps the defaults 11, 10
    // and 2 for color, time variations and draw mode. MALG is 3 here against 1 in IALG, to tell
    // which of the two is taken.
    const Bytes own = Block("MITD", Byte("MCOL", 5), Block("MVAR", 4U), Block("MALG", 3), Byte("MDRW", 1));
    // Without VERS the data is of version 1.
    generator.Load(
        Block("IGMA", Block("IMSH", item(rock.id), own, item(ground.id)), Block("IALG", 1), ParameterBlock("IASC", 0.5),
              ParameterBlock("IANS", 3), Block("ISMD", 0), shared("ISCL", "Scale"), shared("ISMN", "ScaleMin"),
              shared("ISMX", "ScaleMax"), Block("ISTM", 0), shared("ISTR", "Stretch"), shared("ISTN", "StretchMin"),
              shared("ISTX", "StretchMax"), Block("IRMD", 0), shared("IROT", "Rotation"), shared("IRMN", "RotationMin"),
              shared("IRMX", "RotationMax"), Block("IOMD", 0), shared("IOFF", "Offset"), shared("IOMN", "OffsetMin"),
              shared("IOMX", "OffsetMax"), Block("IUNS", 1), graph, Block("ITGT", "Ground"), Block("ITGM", 1),
              Block("ITGA", 2), ParameterBlock("SPSP", 0.5), Block("SPDS", 1), Block("ISTZ", 4), Block("IDSP", 0.5),
              Block("IDSD", 7), Block("IMBS", 3), Block("IGTY", 5U)));

    ASSERT_THAT(Model().EntryList.Entries(), SizeIs(2));
    // One group for the default entry and one for each of the two entries make 3.
    EXPECT_EQ(Group()->groups.size(), 3U) << "the shared settings leave no group behind";
    for (const int index : {0, 1}) {
        const MeshEntry& entry = EntryAt(index);
        const EnvGroup* const group = EntryGroup(index);
        EXPECT_EQ(group->name, std::to_string(index == 0 ? rock.id : ground.id));
        shared.Check(group);
        EXPECT_EQ(ParameterIn(group, "Scale by Polygon Area").At(0).x, 0) << "not handed down";
        EXPECT_EQ(ParameterIn(group, "Neutral Scale Factor").At(0).x, 1) << "not handed down";
        EXPECT_EQ(entry.Color, index == 0 ? 5 : 11);
        EXPECT_EQ(entry.TimeVariations, index == 0 ? 4U : 10U);
        EXPECT_EQ(entry.DrawMode, index == 0 ? 1 : 2);
        EXPECT_EQ(entry.Alignment, 1) << "only IGMA holds it";
        EXPECT_EQ(entry.ScaleMode, 0);
        EXPECT_EQ(entry.StretchMode, 0);
        EXPECT_EQ(entry.RotationMode, 0);
        EXPECT_EQ(entry.OffsetMode, 0);
        EXPECT_EQ(entry.UseNodes, 1);
        EXPECT_NE(EditorIn(group).Input("Scale").source, nullptr) << "the graph is handed down";
        EXPECT_EQ(entry.TargetItem, "Ground");
        EXPECT_EQ(entry.TargetMode, 1);
        EXPECT_EQ(entry.TargetAxis, 2);
        // Differs from version 3, where loading sets it to the item of the entry.
        EXPECT_EQ(entry.ReferenceItem, 0U);
    }
    EXPECT_EQ(Model().Type, 5U);
    EXPECT_EQ(ParameterIn(Group(), "SplineSeparation").At(0).x, 0.1) << "not of version 1";
    EXPECT_EQ(Model().SplineDistribute, 0);
    EXPECT_EQ(Model().DisplayScale, 0.5);
    EXPECT_EQ(Model().InstanceSeed, 7U);
    EXPECT_EQ(Model().MotionBlurTimeSlices, 3);

    const Bytes saved = generator.Save().bytes;
    generator.Load(saved);
    EXPECT_EQ(generator.Save().bytes, saved);
}

TEST_F(SceneData, KeepsTheDefaultOfAValueOutOfRange) {
    const struct {
        // Each row fills one of the two and leaves the other empty: entry goes into the MITD
        // block, settings beside the list of entries.
        Bytes entry, settings;
        // The closing parenthesis belongs to the match; without it, d0 would also be found in
        // d0.5.
        std::string stored;
    } cases[] = {
        {Byte("MCOL", 0), {}, "Color (b0)"},
        {Byte("MCOL", 14), {}, "Color (b14)"},
        {Byte("MCOL", 15), {}, "Color (b11)"},
        {Byte("MCOL", 255), {}, "Color (b11)"},
        {Block("MTGA", 2), {}, "TargetAxis (i2)"},
        {Block("MTGA", 3), {}, "TargetAxis (i0)"},
        {Block("MTGA", -1), {}, "TargetAxis (i0)"},
        {{}, Block("ICAX", 0), "RadialAxis (i0)"},
        {{}, Block("ICAX", 2), "RadialAxis (i2)"},
        {{}, Block("ICAX", 3), "RadialAxis (i1)"},
        {{}, Block("ICAX", INT32_MIN), "RadialAxis (i1)"},
        {{}, Block("IDSP", 0.0), "DisplayScale (d0)"},
        {{}, Block("IDSP", 1.0), "DisplayScale (d1)"},
        {{}, Block("IDSP", 0.5), "DisplayScale (d0.5)"},
        {{}, Block("IDSP", 1.0000001), "DisplayScale (d1)"},
        {{}, Block("IDSP", -0.25), "DisplayScale (d1)"},
        {{}, Block("IDSP", double{INFINITY}), "DisplayScale (d1)"},
        {{}, Block("IDSP", double{NAN}), "DisplayScale (d1)"},
    };
    for (const auto& [entry, settings, stored] : cases) {
        // A new generator for each row, so that no value of the row before can pass for a default.
        Instancer fresh{"InstanceGenerator", ground.id};
        fresh.Load(GeneratorData(kRadial, settings, Entry(rock.id, entry)));
        EXPECT_THAT(fresh.Save().outline, testing::HasSubstr(stored));
    }
}

// The item may be missing or come after other blocks. MCOL is read the same way on either side of
// MLID; the name of the group is what depends on the order.
TEST_F(SceneData, EachEntryBlockMakesOneEntryEvenWithoutItsItem) {
    const Bytes rockFirst = Block("MITD", Block("MLID", static_cast<std::int32_t>(rock.id)), Byte("MCOL", 3));
    const Bytes rockLast = Block("MITD", Byte("MCOL", 4), Block("MLID", static_cast<std::int32_t>(rock.id)));
    generator.Load(GeneratorData(kItem, {}, Stored(Block("MITD"), rockFirst, rockLast)));
    ASSERT_THAT(Model().EntryList.Entries(), SizeIs(3));
    EXPECT_EQ(EntryAt(0).Mesh, 0U);
    EXPECT_EQ(EntryAt(1).Mesh, rock.id);
    EXPECT_EQ(EntryAt(1).Color, 3);
    EXPECT_EQ(EntryAt(2).Mesh, rock.id);
    EXPECT_EQ(EntryAt(2).Color, 4);
    EXPECT_EQ(EntryGroup(2)->name, "0") << "named before its item was read";
    // No block names ground, yet its ID ends the list, while the 0 of the first entry is not in
    // it.
    EXPECT_THAT(generator.UsedItems(), testing::ElementsAre(rock.id, rock.id, ground.id));
}

// Lets one more allocation succeed on each round, so that every allocation of a load fails once,
// until a load gets through.
TEST_F(SceneData, RaisesOutOfMemoryAndLeavesNoPartOfTheEntries) {
    const auto item = [](QZItemID id) { return Block("MITI", static_cast<std::uint32_t>(id), "name"); };
    // The form for versions 1 and 2, where the three MITI blocks make the three entries.
    const Bytes older = Stored(item(rock.id), Block("MITD", Byte("MCOL", 5)), item(ground.id), item(rock.id));
    // One scene per version. The last has no VERS and so is version 1; its ISCL block makes the
    // load hand a shared setting down to the entries too.
    const Bytes scenes[] = {GeneratorData(kItem, {}, Stored(Entry(rock.id), Entry(ground.id), Entry(rock.id))),
                            Stored(Block("VERS", 2U), Block("IGMA", Block("IMSH", older))),
                            Block("IGMA", Block("IMSH", older), ParameterBlock("ISCL", 3))};
    for (const Bytes& scene : scenes) {
        // The loop has no limit of its own. It ends with the first load that needs no more
        // allocations than are allowed.
        for (int successes = 0;; ++successes) {
            AllocationFault().After(successes);
            bool raised = false;
            try {
                generator.Load(scene);
            } catch (const std::bad_alloc&) {
                raised = true;
            }
            // Cancel tells whether the fault was still waiting, so false means that it struck. It
            // comes before the checks, whose own allocations could otherwise run into the fault.
            const bool struck = !AllocationFault().Cancel();
            // Holds in both directions: a failed allocation must reach the caller as an exception,
            // and without one nothing may be thrown.
            EXPECT_EQ(raised, struck) << successes;
            if (!struck) {
                // Exactly 3, although the same generator went through all the failed loads before,
                // so none of them left an entry to add to.
                EXPECT_THAT(Model().EntryList.Entries(), SizeIs(3));
                break;
            }
            // From the second scene on, the generator starts with the three entries of the scene
            // before. They have to be gone as well, even when the very first allocation fails.
            EXPECT_THAT(Model().EntryList.Entries(), IsEmpty()) << successes;
            EXPECT_THAT(Group()->groups, SizeIs(1)) << "only the default entry's";
        }
    }
}

}  // namespace
}  // namespace standin
