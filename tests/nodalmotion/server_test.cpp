/*
 * Runs the "NodalMotion" item motion in a test host and checks what it computes, saves, shows and
 * leaves behind. The fixture attaches one motion to a keyed box and takes hold of the node editor
 * that comes with it. Tests wire nodes to the editor's Position, Rotation and Scale inputs, then
 * read the result through Evaluate, or through Move, which writes it to the item. A working motion
 * also keeps an envelope group on its item, so the group names tell which instances still hold
 * something there.
 */
#include "standin/core/services.h"
#include "standin/drivers/item_motion.h"
#include "standin/drivers/masters.h"
#include "standin/mesh/mesh.h"
#include "standin/nodes/nodes.h"
#include "standin/scene/envelopes.h"
#include "standin/ui/forms.h"
#include "standin/ui/panels.h"
#include "support/blocks.h"
#include "support/callback.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using satchel::Callback;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// Id of the panel's control, not the flag ItemMotionHandler::kAfterIK, which the motion reports
// once this control is set to 1.
constexpr FormID kAfterIK = 0x8001;

std::vector<std::string> GroupNames(const Item& item) {
    std::vector<std::string> names;
    for (const EnvGroup* group : item.channels->groups) names.push_back(group->name);
    return names;
}

std::uint32_t Flags(const ItemMotion& motion) { return motion.Slots().flags(motion.Get()); }

class NodalMotion : public HostTest {
protected:
    // The position at time t between the keys is {t, 2t, 3t}, and the expected values in the tests
    // below are worked out from that.
    NodalMotion() {
        item.position = Track::Keyed({{0, {0, 0, 0}}, {4, {4, 8, 12}}});
        item.rotation = {0.25, 0.5, 0.75};
        item.scaling = {5, 6, 7};
    }

    // The order of these members matters: the motion needs the item's id, and back() finds this
    // motion's editor because no other motion has been created since.
    Item& item = AddObject("Box", CubeMesh(2));
    ItemMotion motion{"NodalMotion", item.id};
    NodeEditor& editor = *NodeEditors().back();
};

TEST_F(NodalMotion, OffersTheItemsMotionAndLeavesUnconnectedChannelsAlone) {
    EXPECT_THAT(motion.Evaluate(2), FieldsAre(Vec{2, 4, 6}, Vec{0.25, 0.5, 0.75}, Vec{5, 6, 7}));

    Item& parent = AddItem(ItemType::Object, "Parent");
    // Neither position output may take in the parent's offset: both stay at {2, 4, 6} and do not
    // move to x = 102.
    parent.position = {100, 0, 0};
    item.parent = parent.id;
    // A single number fills all three components. Time 2 is frame 60, as the host runs at 30
    // frames per second.
    const std::pair<const char*, Vec> outputs[] = {
        {"Item Position", {2, 4, 6}}, {"World Position", {2, 4, 6}},        {"Frame", {60, 60, 60}},
        {"Time", {2, 2, 2}},          {"Item Rotation", {0.25, 0.5, 0.75}}, {"Item Scale", {5, 6, 7}}};
    for (const auto& [name, value] : outputs) {
        // Every round connects to the same input, so each output has to replace the one before it.
        editor.Connect(editor.Output(name), editor.Input("Rotation"));
        EXPECT_THAT(motion.Evaluate(2), FieldsAre(Vec{2, 4, 6}, value, Vec{5, 6, 7})) << name;
        // This tag is not the one that the motion's own evaluations carry, so the output has to
        // leave its value unset.
        const NodeAccess foreign{.makerData = &item, .tag = FourCC("INST")};
        EXPECT_FALSE(editor.Output(name).Evaluate(foreign).isSet) << "in somebody else's evaluation";
    }
}

TEST_F(NodalMotion, DrivesAllChannelsAndSurvivesSaveLoadAndCopy) {
    // At time 3 the sum is {3, 6, 9} + {0, 10, 0} = {3, 16, 9}, and Time makes the scale {3, 3,
    // 3}.
    const Node& sum = editor.Add("Add");
    editor.Connect(editor.Output("Item Position"), sum.Input("A"));
    editor.Connect(editor.AddConstant({0, 10, 0}), sum.Input("B"));
    editor.Connect(sum.Output("Result"), editor.Input("Position"));
    editor.Connect(editor.AddConstant({1, 0, 0}), editor.Input("Rotation"));
    editor.Connect(editor.Output("Time"), editor.Input("Scale"));
    motion.Interface();
    editor.RootPanel()->Set(kAfterIK, 1);
    const SavedData saved = motion.Save();
    EXPECT_EQ(saved.outline,
              "NMMA NodalMotion {NEGN EnvelopeGroupName ('NodalMotion (1)') NNDS Nodes {} NAIK AfterIK (i1)}");

    // These two start with the groups 2 and 3. Loading gives the first of them the saved name, so
    // in the end 1 and 3 are left and 2 is gone.
    ItemMotion loaded{"NodalMotion", item.id};
    ItemMotion copied{"NodalMotion", item.id};
    loaded.Load(saved.bytes);
    copied.CopyFrom(motion);
    // Copying an instance onto itself must leave its nodes and its flag as they were.
    copied.CopyFrom(copied);
    // Destroyed before the others are evaluated, which proves that they do not depend on its nodes
    // or its group.
    motion.Destroy();
    for (const ItemMotion* other : {&loaded, &copied}) {
        EXPECT_THAT(other->Evaluate(3), FieldsAre(Vec{3, 16, 9}, Vec{1, 0, 0}, Vec{3, 3, 3}));
        EXPECT_EQ(Flags(*other), ItemMotionHandler::kAfterIK);
    }
    EXPECT_EQ(loaded.Save().bytes, saved.bytes);
    EXPECT_THAT(GroupNames(item), ElementsAre("NodalMotion (1)", "NodalMotion (3)"));

    // Unlike Evaluate, Move changes the item: at time 1 its y becomes 2 + 10 = 12.
    loaded.Move(1);
    EXPECT_EQ(item.PlacementAt(1).position, (Vec{1, 12, 3}));
}

TEST_F(NodalMotion, LoadsBlocksInAnyOrderAndKeepsItsGroupNameForAnEmptyOne) {
    const SaveChannel channel;
    {
        // The inner scope ends the writer and its root block before the channel's bytes are read.
        // The flag is written ahead of the group name, the reverse of what Save does, and there is
        // no block of nodes.
        satchel::BlockWriter out{channel.State()};
        const auto root = out.Open({FourCC("NMMA"), "NodalMotion"});
        out.Leaf({FourCC("NAIK"), "AfterIK"}, 1);
        out.Leaf({FourCC("NEGN"), "EnvelopeGroupName"}, "");
    }
    motion.Load({});
    EXPECT_EQ(Flags(motion), 0U);
    motion.Load(channel.Result().bytes);
    EXPECT_EQ(Flags(motion), 1U);
    EXPECT_THAT(GroupNames(item), ElementsAre("NodalMotion (1)"));
}

// The list is in order of creation: with 1 gone, 2 comes first, and the new 1 is appended behind
// it.
TEST_F(NodalMotion, TakesTheFirstFreeGroupNumber) {
    const ItemMotion second{"NodalMotion", item.id};
    motion.Destroy();
    const ItemMotion third{"NodalMotion", item.id};
    EXPECT_THAT(GroupNames(item), ElementsAre("NodalMotion (2)", "NodalMotion (1)"));
}

/// A node server that notes what reaches it.
struct Probe {
    // Static, as the callbacks are static functions and the test has no pointer to the probe. Init
    // starts the text anew and the later calls append to it, so it holds one evaluation.
    static inline std::string calls;
    static inline NodeAccess access;

    static Probe* Create(void*, Node* node) {
        const auto& outputs = *FindService<NodeOutputFuncs>();
        return new Probe{{outputs.create(node, NodeType::Vector, "Nothing"), outputs.destroy}};
    }
    static void Destroy(Probe* probe) { delete probe; }
    static void Init(void*, RenderMode mode) { calls = mode == RenderMode::Preview ? "init" : "final"; }
    static void NewTime(void*, std::int32_t frame) { calls += " frame " + std::to_string(frame); }
    static void Cleanup() { calls += " cleanup"; }
    // Keeps a copy, so that the test can look at the access after the call. It sets no value,
    // which is why the scaling stays the item's own {5, 6, 7}.
    static void Evaluate(void*, const NodeAccess* given) {
        calls += " evaluate";
        access = *given;
    }
    static const QZItemID* UseItems() {
        // The zero ends the list and is not an item. The array is static because the caller gets a
        // pointer to it.
        static constexpr QZItemID kItems[] = {7, 9, 0};
        return kItems;
    }

    static void Activate(std::int32_t, HostGlobalFunc, NodeHandler* record) {
        *record->handler.instance = {.create = Callback<Create>, .destroy = Callback<Destroy>};
        record->handler.item->useItems = Callback<UseItems>;
        *record->render = {Callback<Init>, Callback<Cleanup>, Callback<NewTime>};
        record->evaluate = Callback<Evaluate>;
    }

    satchel::Owned<NodeOutput> output;
};

TEST_F(NodalMotion, PreparesItsNodesAndHandsThemTheItemsPlace) {
    // The class has to be registered before the editor can add a node of that name.
    HostAddBuiltIn(NodeHandler::kClass, "Probe", nullptr, Callback<Probe::Activate>);
    editor.Connect(editor.Add("Probe").Output("Nothing"), editor.Input("Scale"));

    EXPECT_EQ(motion.Evaluate(1).scaling, (Vec{5, 6, 7}));
    // One evaluation is bracketed by init and cleanup, with the new time in between: time 1 is
    // frame 30.
    EXPECT_EQ(Probe::calls, "init frame 30 evaluate cleanup");
    EXPECT_THAT(motion.UsedItems(), ElementsAre(7, 9));

    const NodeAccess& access = Probe::access;
    EXPECT_EQ(access.item, item.id);
    EXPECT_EQ(access.tag, 0x4e4d4f54U);
    EXPECT_EQ(access.trace, nullptr);
    EXPECT_THAT(access.worldPosition, ElementsAre(1, 2, 3));
    EXPECT_THAT(access.objectPosition, ElementsAre(1, 2, 3));
    // The rows checked are those of an identity matrix, although the item is rotated and scaled.
    EXPECT_THAT(access.toWorld[1], ElementsAre(0, 1, 0, 0));
    EXPECT_THAT(access.fromWorld[3], ElementsAre(0, 0, 0, 1));
}

TEST_F(NodalMotion, SetsItsItemOnTheGroundWithARayCastNode) {
    Item& ground = AddObject("Ground", GridMesh(1, 1, 40, 40));
    // The ground sinks by one unit per second, so at time 3 the item keeps its x = 3 and z = 9 but
    // takes y = -3 from the ground.
    ground.position = Track::Keyed({{0, {0, 0, 0}}, {4, {0, -4, 0}}});
    AnnounceScene();
    const Node& ray = editor.Add("RayCastG");
    ray.server->OpenOptions();
    OpenedPanel().Control("Add All").Press();
    editor.Connect(ray.Output("Intersect"), editor.Input("Position"));

    // Only the loaded motion moves the item, so the objects chosen in the ray node's panel must
    // have come through the saved bytes.
    ItemMotion loaded{"NodalMotion", item.id};
    loaded.Load(motion.Save().bytes);
    motion.Destroy();
    for (const double time : {1, 3}) {
        AdvanceScene(time);
        loaded.Move(time);
        EXPECT_THAT(item.PoseAt(time).position, IsNear(Vec{time, -time, 3 * time}, 1e-4));
    }
}

TEST_F(NodalMotion, ShowsItsEditorAndAsksForAnUpdateAfterEveryEdit) {
    const UpdateRequest update{"ItemMotionHandler", motion.Get()};
    EXPECT_EQ(motion.OpenOptions(), nullptr);
    EXPECT_EQ(editor.windowsOpened, 1);
    EXPECT_EQ(motion.Describe(), "[SERVER_USERNAME]NodalMotion");
    EXPECT_EQ(editor.title, motion.Describe());
    EXPECT_EQ(editor.context, "Mesh");

    FormPanel* const panel = editor.RootPanel();
    EXPECT_EQ(editor.RootPanel(), panel);
    EXPECT_EQ(panel->Label(kAfterIK), "[NodalMotion]After IK");
    EXPECT_THAT(panel->VisibleControls(), ElementsAre(kAfterIK));
    EXPECT_EQ(panel->elements.at(kAfterIK).controlClass, "iBoolean");
    EXPECT_EQ(panel->Integer(kAfterIK), 0);
    // Opening and reading the panel must not ask for an update. The two requests below then belong
    // to the control and to the connection, one each.
    EXPECT_THAT(TakeUpdateRequests(), IsEmpty());
    panel->Set(kAfterIK, 1);
    editor.Connect(editor.Output("Time"), editor.Input("Scale"));
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(update, update));

    // The setting lives in the motion and not in the panel, so a panel fetched after closing still
    // shows 1.
    panel->Close();
    EXPECT_EQ(editor.RootPanel()->Integer(kAfterIK), 1);
}

TEST_F(NodalMotion, BoundsTheUndeformedPolygonsOfItsObject) {
    // The last point belongs to no polygon and must not stretch the box to 100. The bounds are the
    // least and greatest x, then y, then z.
    item.mesh->points = {{1, 2, 3}, {-4, 5, 6}, {7, -8, 9}, {100, 100, 100}};
    item.mesh->deformed.resize(4);
    item.mesh->polygons = {{{0, 1, 2}}};
    EXPECT_THAT(editor.Bounds(), testing::Optional(ElementsAre(-4, 7, -8, 5, 3, 9)));

    const ItemMotion ofLight{"NodalMotion", AddItem(ItemType::Light, "Light").id};
    EXPECT_FALSE(NodeEditors().back()->Bounds());
}

// Without the first service the activation itself fails. Without one of the other five it
// succeeds, but the instance comes out false. A host is built for each round, since the services
// are withheld when it is constructed.
TEST(NodalMotionServices, MissingOnesRefuseTheActivationOrTheInstance) {
    for (const std::string service : {InstanceUpdate::kName, EnvelopeFuncs::kName, ItemInfo::kName,
                                      NodeInputFuncs::kName, NodeOutputFuncs::kName, NodeEditorFuncs::kName}) {
        const TestHost host{{.withheld = {service}}};
        const ItemMotion motion{"NodalMotion", AddObject("Box", CubeMesh(1)).id};
        EXPECT_FALSE(motion) << service;
        EXPECT_EQ(motion.Activation() == ActivateResult::MissingService, service == InstanceUpdate::kName) << service;
    }
    // These two are optional: the motion and its editor exist, but there is neither a panel nor a
    // box, even for an object.
    const TestHost host{{.withheld = {ObjectInfo::kName, FormFuncs::kName}}};
    const ItemMotion motion{"NodalMotion", AddObject("Box", CubeMesh(1)).id};
    motion.OpenOptions();
    EXPECT_EQ(NodeEditors().back()->RootPanel(), nullptr);
    EXPECT_FALSE(NodeEditors().back()->Bounds());
}

// Refuses the first handle, then the second and so on, until a creation needs no more handles than
// it is granted. The failed instance is still in scope when the groups are checked, so the failure
// itself has to clean up.
TEST_F(NodalMotion, LeavesNothingBehindWhenTheHostRefusesAHandle) {
    for (int successes = 0;; ++successes) {
        AllocationFault().After(successes);
        const ItemMotion other{"NodalMotion", item.id};
        if (AllocationFault().Cancel()) break;
        EXPECT_FALSE(other);
        EXPECT_THAT(GroupNames(item), ElementsAre("NodalMotion (1)"));
    }
}

}  // namespace
}  // namespace standin
