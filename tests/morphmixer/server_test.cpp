#include <cmath>
#include <tuple>
#include <utility>

#include "host/parameters.h"
#include "standin/scene/scene_objects.h"
#include "standin/ui/forms.h"
#include "support/blocks.h"
#include "tests/morphmixer/mixer_fixture.h"

namespace standin {
namespace {

using MorphMixer = HostTest;

TEST_F(MorphMixer, MovesPointsByTheWeightedSumOfAnimatedMaps) {
    Mesh mesh{{{1, 1, 1}, {5, 5, 5}}};
    mesh.maps = {{VertexMapType::Spot, "Face.Grin", {{0, {0, 8, 0}}}},
                 {VertexMapType::Morph, "Smile", {{0, {2, 0, -4}}}},
                 {VertexMapType::Morph, "Broken", {{0, {9, 9, 9}}}},
                 {VertexMapType::Morph, "Empty"},
                 {VertexMapType::Weight, "Weight", {{0, {1}}}}};
    Mixer mixer{AddObject("Box", mesh)};
    // Grin, Smile and Broken count. Empty holds no entry for a point, and a weight map is neither
    // a spot nor a morph map.
    EXPECT_EQ(mixer.Describe(), "Morph Mixer (3 blendforms)");
    EXPECT_EQ(mixer.Slots().flags(mixer.Get()), 0x40000004U);
    EXPECT_EQ(KeysOf(mixer.Channel("Face", "Grin")), (Keys{{0, 0}}));
    EXPECT_THAT(mixer.PointAt(1), IsNear(Vec{1, 1, 1}));

    // Drops the requests made so far, so that the check below sees only what the key on Smile
    // causes.
    TakeUpdateRequests();
    mixer.Channel("MorphGroup", "Smile")->SetKey(2, 1);
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(UpdateRequest{"DisplacementHandler", mixer.Get()}));
    mixer.Channel("MorphGroup", "Broken")->SetKey(0, NAN);
    // At time 1 Smile is halfway between its keys 0 and 1: {1, 1, 1} + 0.5 * {2, 0, -4} = {2, 1,
    // -1}. Broken has to be left out, since one NaN weight would turn the whole point into NaN.
    EXPECT_THAT(mixer.PointAt(1), IsNear(Vec{2, 1, -1}));
    mixer.Channel("Face", "Grin")->SetKey(0, -0.25);
    // At time 2 Smile weighs 1 and gives {3, 1, -3}; Grin adds -0.25 * {0, 8, 0}. The spot map's
    // vector is thus used as an offset, and a negative weight moves the point the other way.
    EXPECT_THAT(mixer.PointAt(2), IsNear(Vec{3, -1, -3}));
    // Point 1 has no entry in any of the maps and keeps its place.
    EXPECT_THAT(mixer.PointAt(2, 1), IsNear(Vec{5, 5, 5}));
}

TEST_F(MorphMixer, FindsTheLayerThatAnItemsNameSpells) {
    const auto layer = [](const char* map) { return std::make_shared<Mesh>(MeshWithMaps({map})); };
    const auto morphsOf = [](const char* itemName) {
        // The mixer has to live until the name is copied, because the snapshot is taken from it by
        // item ID.
        const Mixer mixer{AddItem(ItemType::Object, itemName)};
        const Snapshot snapshot{mixer.item.id};
        // Any count but one gives an empty string, so picking up maps from several layers fails
        // the test as surely as picking the wrong one.
        return snapshot.data->MorphCount == 1 ? std::string{snapshot.data->Morphs[0].FullName} : "";
    };
    AddSceneObject("Ball", {{layer("ball")}});
    EXPECT_EQ(morphsOf("Anything"), "ball") << "the only object";

    AddSceneObject("Box", {{layer("first")}, {layer("second")}, {layer("lid"), "Layer 2"}});
    // With two objects in the scene the name has to match, so Crate finds nothing. A number in
    // parentheses is ignored. "Layer2" finds the unnamed second layer by its position, while
    // "Layer 2" is the given name of the third, and an unknown layer falls back on the first.
    const std::pair<const char*, const char*> cases[] = {{"Box", "first"},         {"Box (2)", "first"},
                                                         {"Box:Layer2", "second"}, {"Box:Layer 2(3)", "lid"},
                                                         {"Box:Unknown", "first"}, {"Crate", ""}};
    for (const auto& [itemName, map] : cases) EXPECT_EQ(morphsOf(itemName), map) << itemName;
}

TEST_F(MorphMixer, HandsOutNamesWithTheBytesOfTheirFieldsAndLabelsCutBeforeACharacterThatDoesNotFit) {
    using namespace long_names;
    const Mixer mixer{kObject, {kMap, kGroupedMap}};
    const Snapshot snapshot{mixer.item.id};
    ASSERT_EQ(snapshot.data->MorphCount, 2);
    ASSERT_EQ(snapshot.data->GroupCount, 2);
    EXPECT_EQ(std::string{snapshot.data->Groups[0].Name}, kObjectField);
    EXPECT_EQ(std::string{snapshot.data->Morphs[0].FullName}, kMapField);
    EXPECT_EQ(std::string{snapshot.data->Morphs[1].FullName}, kGroupedMap);
    // The prefix takes 17 bytes and the letters 237, so the label ends after 254 bytes, ahead of a
    // character that does not fit whole. The names above are cut by bytes alone.
    EXPECT_STREQ(snapshot.data->Morphs[1].Label, ("\x03(i:MIMG_BULLET1)" + std::string(237, 'b')).c_str());
}

/// What the mixer saved of `long_names::kObject` with the maps `kMap`, keyed as `keyed`, and `kGroupedMap`, keyed as
/// `still`, while every name that runs past its field kept the field's first 255 bytes.
Bytes EarlierSceneData(Envelope* keyed, Envelope* still) {
    using namespace long_names;
    // The order of the writes is the format: groups with the index of their parent, then morphs
    // with the index of their group, then one block of keys for each morph, found by its full
    // name.
    const SaveChannel channel;
    satchel::BlockWriter out{channel.State()};
    out.Write("NEW");
    out.Write(-100.0F);
    out.Write(100.0F);
    out.Write(100);
    out.Write(2);
    // Only the first element spells out its type; the braced one after it is converted to that
    // type. The loops below rely on the same rule.
    for (const auto& [name, parent] : {std::pair{kObjectField, -1}, {"G", 0}}) {
        out.Write(name);
        out.Write(parent);
    }
    out.Write(2);
    for (const auto& [shortName, fullName, group] :
         {std::tuple{kMapShortName, kMapField, 0}, {kGroupedShortName, kGroupedMap, 1}}) {
        out.Write(shortName);
        out.Write(fullName);
        out.Write(group);
    }
    out.Write(2);
    for (const auto& [fullName, envelope] : {std::pair{kMapField, keyed}, {kGroupedMap, still}}) {
        // Held to the end of the loop body, so that both the name and the envelope land inside the
        // block.
        const auto block = out.Open({10, "KeyedMorph"});
        out.Write(fullName);
        FindService<EnvelopeFuncs>()->save(envelope, &channel.State());
    }
    return channel.Result().bytes;
}

TEST_F(MorphMixer, SceneDataThatHoldsTheBytesOfTheFieldsFindsEveryMorphAndGroupAndIsSavedAgainAsItWas) {
    using namespace long_names;
    // Supplies real envelopes to write: one with a key of 0.75, one left as the mixer made it.
    const Mixer donor{"Donor", {"Keyed", "Still"}};
    donor.Channel("MorphGroup", "Keyed")->SetKey(0, 0.75);
    const Bytes earlier = EarlierSceneData(donor.Channel("MorphGroup", "Keyed"), donor.Channel("MorphGroup", "Still"));

    Mixer mixer{kObject, {kMap, kGroupedMap}};
    EXPECT_EQ(mixer.Load(earlier), nullptr);
    EXPECT_THAT(mixer.PointAt(0), IsNear(Vec{0.75, 0, 0}));
    EXPECT_THAT(Snapshot{mixer.item.id}.Paths(),
                ElementsAre(kObjectField + '/' + kMapField, kObjectField + "/G/" + kGroupedMap));
    // Byte for byte the same, so loading and saving again neither loses nor reorders a record.
    EXPECT_EQ(mixer.Save().bytes, earlier);
    // The channel goes by the cut name, not by the full name of the map.
    const Envelope* const channel = mixer.Channel("MorphGroup", kMapField);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(KeysOf(channel), (Keys{{0, 0.75}}));
}

TEST_F(MorphMixer, OwnsItsChannelsUntilItOrTheHostDestroysThem) {
    // Only the first separator splits off a channel group: "Mouth.Open" stays one channel inside
    // Face. Both Arm maps lie in the group Arm, so destroying that group takes the channels of two
    // morphs at once.
    Mixer mixer{"Box", {"Face:Mouth.Open", ".X", "Arm.Up", "Arm:Up"}};
    EXPECT_NE(mixer.Channel("Face", "Mouth.Open"), nullptr);
    EXPECT_NE(mixer.item.channels->FindEnvelope("X"), nullptr);

    FindService<EnvelopeFuncs>()->destroyGroup(FindGroup({"Box", "Arm"}));
    // Evaluates once after the host took the channels away; a pointer kept to one of them would be
    // used here.
    mixer.PointAt(0);
    EXPECT_THAT(mixer.Save().outline, testing::EndsWith("i2 10 KeyedMorph {'Face:Mouth.Open'} 10 KeyedMorph {'.X'}"));
    mixer.Destroy();
    EXPECT_THAT(mixer.item.channels->groups, IsEmpty());
    EXPECT_THAT(mixer.item.channels->envelopes, IsEmpty());
}

TEST_F(MorphMixer, TwoOnOneObjectOutliveEachOther) {
    // Each pass uses an object of its own name, so nothing left from the first can help the
    // second.
    for (const bool olderFirst : {true, false}) {
        Mixer older{olderFirst ? "A" : "B", {"G.a", "G.b"}};
        Mixer newer{older.item};
        older.Channel("G", "a")->SetKey(0, 2);
        FindService<EnvelopeFuncs>()->destroy(older.Channel("G", "b"));
        (olderFirst ? older : newer).Destroy();
        // The survivor still reads the key of 2 that was set through the older mixer, so the end
        // of one must not take the channels the other uses. Only the survivor is evaluated, hence
        // 2 and not 4.
        EXPECT_THAT((olderFirst ? newer : older).PointAt(0), IsNear(Vec{2, 0, 0}));
    }
}

TEST_F(MorphMixer, ChangeOfIDsRebuildsAndLetsGoOfDroppedMorphs) {
    Mixer mixer{"Box", {"Kept", ".Dropped"}};
    mixer.Channel("MorphGroup", "Kept")->SetKey(0, 3);
    mixer.item.mesh->maps.back().name = "Added";
    // The pairs lead from the item's ID to 77 and back, so the mixer ends on the item it began
    // with, but has to read the renamed maps anew.
    mixer.ChangeIDs({{mixer.item.id, 77}, {77, mixer.item.id}});
    EXPECT_THAT(Snapshot{mixer.item.id}.Paths(), ElementsAre("Box/Kept", "Box/Added"));
    EXPECT_THAT(mixer.PointAt(0), IsNear(Vec{3, 0, 0}));
    // The channel of the dropped morph stays in the scene; without its callback it no longer
    // reaches into the mixer.
    EXPECT_EQ(mixer.item.channels->FindEnvelope("Dropped")->callback, nullptr);
    EXPECT_THAT(mixer.UsedItems(), ElementsAre(mixer.item.id));

    // ID 0 stands for no item: the mixer empties itself and no snapshot can be had.
    mixer.ChangeIDs({{mixer.item.id, 0}});
    EXPECT_EQ(mixer.Describe(), "Morph Mixer (0 blendforms)");
    EXPECT_EQ(Snapshot{0}.data, nullptr);
}

TEST_F(MorphMixer, CopiesKeysByPosition) {
    const Mixer from{"From", {"G.a", "G.b", "G.c"}};
    Mixer to{"To", {"H.x", "H.y"}};
    // Leaves a gap at the first position. Then b, the second, still goes to y, x keeps its own
    // key, and c has no partner.
    FindService<EnvelopeFuncs>()->destroy(from.Channel("G", "a"));
    from.Channel("G", "b")->SetKey(1, 0.5);
    to.CopyFrom(from);
    EXPECT_EQ(KeysOf(to.Channel("H", "x")), (Keys{{0, 0}}));
    EXPECT_EQ(KeysOf(to.Channel("H", "y")), (Keys{{0, 0}, {1, 0.5}}));
}

TEST_F(MorphMixer, SnapshotIsWholeOrNull) {
    Mixer mixer{"Box", {"Face.Smile"}};
    mixer.Channel("Face", "Smile")->SetKey(0, 0.5);
    // Brings the weights up to time 0, so that the snapshot can show the keyed 0.5.
    mixer.NewTime(0);
    const Snapshot snapshot{mixer.item.id};
    EXPECT_THAT(snapshot.Paths(), ElementsAre("Box/Face/Face.Smile"));
    EXPECT_STREQ(snapshot.data->Morphs[0].Label, "\x03(i:MIMG_BULLET1)Smile");
    EXPECT_EQ(snapshot.data->Morphs[0].Weight, 0.5F);
    EXPECT_EQ(snapshot.data->Object, mixer.item.id);
    EXPECT_EQ(snapshot.data->GroupCount, 2);
    // A slot far beyond the two groups in use still reads as an empty name.
    EXPECT_STREQ(snapshot.data->Groups[99].Name, "");

    EXPECT_EQ(Snapshot{mixer.item.id + 1}.data, nullptr);
    // Lets 0, 1 and then 2 allocations succeed before one fails; a half-built snapshot must not
    // get out at any of these points.
    for (int successes = 0; successes < 3; ++successes) {
        AllocationFault().After(successes);
        EXPECT_EQ(Snapshot{mixer.item.id}.data, nullptr);
    }
}

TEST_F(MorphMixer, SavesItsFormat) {
    // Numbers after names are indices: Box is group 0 with parent -1, Face is group 1 under 0,
    // Smile lies in 1 and Blink in 0.
    EXPECT_EQ(Mixer("Box", {"Face.Smile", "Blink"}).Save().outline,
              "'NEW' f-100 f100 i100 i2 'Box' i-1 'Face' i0 i2 'Smile' 'Face.Smile' i1 'Blink' 'Blink' i0 "
              "i2 10 KeyedMorph {'Face.Smile'} 10 KeyedMorph {'Blink'}");
}

TEST_F(MorphMixer, SceneDataKeepsNamesakesManyGroupsAndLongNames) {
    const std::string tooLong(300, 'x');
    // Each of the 120 maps brings a group of its own with an Eye inside, so 240 groups come from
    // these alone and 120 of them share a name. Matching groups by name only would merge them.
    Names maps = Numbered("G", 120, ".Eye.Shut");
    maps.insert(maps.end(), {"Ü.ß", tooLong});
    Mixer saved{"Box", maps};
    // The keys 1, 2 and 4 add up to 7, and losing any of them gives a different total: without the
    // second it would be 5.
    saved.Channel("G119", "Eye.Shut")->SetKey(0, 1);
    saved.Channel("Ü", "ß")->SetKey(0, 2);
    saved.Channel("MorphGroup", tooLong.substr(0, 255))->SetKey(0, 4);
    const Bytes data = saved.Save().bytes;
    const Names paths = Snapshot{saved.item.id}.Paths();
    saved.Destroy();

    for (const bool reordered : {false, true}) {
        // Reversed maps must find their keys by name. The order of the records may then differ, so
        // the bytes are compared only in the first pass.
        if (reordered) saved.item.mesh->maps.reverse();
        Mixer loaded{saved.item};
        EXPECT_EQ(loaded.Load(data), nullptr);
        EXPECT_THAT(Snapshot{loaded.item.id}.Paths(), testing::UnorderedElementsAreArray(paths));
        EXPECT_THAT(loaded.PointAt(0), IsNear(Vec{7, 0, 0}));
        EXPECT_TRUE(reordered || loaded.Save().bytes == data);
    }
}

TEST_F(MorphMixer, DamagedSceneDataLeavesAWorkingMixer) {
    Mixer source{"Box", {"L.Eye.a", "R.Eye.b"}};
    const Bytes whole = source.Save().bytes;
    source.Destroy();
    for (std::size_t at = 0; at < whole.size(); ++at) {
        Bytes huge = whole;
        // As the top byte of a 32-bit count, 0x7F makes it more than two billion yet still
        // positive. The other variant cuts the data before this byte, starting with no data at
        // all.
        huge[at] = 0x7F;
        for (const Bytes& data : {Bytes(whole.begin(), whole.begin() + at), huge}) {
            Mixer mixer{source.item};
            EXPECT_EQ(mixer.Load(data), nullptr);
            EXPECT_EQ(Snapshot{mixer.item.id}.Paths().size(), 2U);
            // Must only return; its value is not checked, since damage may have changed a key.
            mixer.PointAt(0);
        }
    }
}

TEST_F(MorphMixer, LoadsOldSceneData) {
    const Mixer donor{"Donor", {"Keys"}};
    Envelope* const keys = donor.Channel("MorphGroup", "Keys");
    keys->SetKey(1, 0.5);

    const SaveChannel channel;
    satchel::BlockWriter out{channel.State()};
    // The older layout starts with the object's name where the newer one has "NEW", and puts a
    // group's name ahead of each morph.
    out.Write("Box");
    out.Write(0);
    out.Write(INT32_MAX);
    for (const auto& [group, morph] : {std::pair{"Miscellaneous", "Blink"}, {"Face", "Smile"}, {"Gone", "Lost"}}) {
        out.Leaf({10, "Group"}, 1, group);
        const auto block = out.Open({10, "MorfForm"});
        out.Write(morph);
        out.Write(0.0F);
        FindService<EnvelopeFuncs>()->save(keys, &channel.State());
    }

    Mixer mixer{"Box", {"Blink", "Face.Smile"}};
    mixer.Load(channel.Result().bytes);
    // Blink and Smile each weigh 0.5 at time 1. Lost has no map and moves nothing, but its channel
    // is still made with its keys.
    EXPECT_THAT(mixer.PointAt(1), IsNear(Vec{1, 0, 0}));
    EXPECT_EQ(KeysOf(mixer.Channel("Gone", "Lost")), KeysOf(keys));
}

TEST_F(MorphMixer, SurvivesEveryRefusalOfTheHost) {
    Item& box = AddObject("Box", MeshWithMaps({"G.a", "b"}));
    // Each pass lets one more allocation succeed, so the failure wanders through opening, saving,
    // loading and copying.
    for (int successes = 0;; ++successes) {
        AllocationFault().After(successes);
        Mixer mixer{box};
        mixer.Load(mixer.Save().bytes);
        Mixer{box}.CopyFrom(mixer);
        // Ends the loop once a pass is through with the failure still pending. It also disarms the
        // fault before the point is evaluated.
        if (AllocationFault().Cancel()) break;
        EXPECT_THAT(mixer.PointAt(0), IsNear(Vec{}));
    }
}

TEST(MorphMixerServices, ActivationsNameWhatTheyLack) {
    for (const char* service :
         {SceneObjects::kName, EnvelopeFuncs::kName, ChannelInfo::kName, ItemInfo::kName, VParmFuncs::kName}) {
        // Lives for one pass, so each service is withheld alone.
        const TestHost host{{.withheld = {service}}};
        EXPECT_EQ(Mixer("Box", {}).Activation(), ActivateResult::MissingService) << service;
    }
    const TestHost host{{.withheld = {FormFuncs::kName, InstanceUpdate::kName}}};
    EXPECT_FALSE(Mixer("Box", {"a"}).Interface());
    // The last argument is null, so the version has to be judged before that argument is used.
    EXPECT_EQ(Activate("DisplacementHandler", "QZ_MorphMixer", 4, nullptr), ActivateResult::WrongVersion);
    EXPECT_EQ(Activate("DisplacementInterface", "QZ_MorphMixer", 5, nullptr), ActivateResult::WrongVersion);
    EXPECT_EQ(Activate("Global", "QZMorphMixerFunctions", 2, nullptr), ActivateResult::WrongVersion);
}

}  // namespace
}  // namespace standin
