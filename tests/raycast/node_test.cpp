/*
 * Checks the RayCastG node through a simulated host: its saved form, object list, panel, requests
 * for evaluation and the references it holds on objects. The tests on the RayCast fixture drive
 * the node by list rows, form settings and master events, then look at UsedItems, the outputs or
 * the queued update requests. TakeUpdateRequests and TakeReferences use up what they report, so a
 * later expectation counts only what happened since. The RayCastServices tests build their own
 * hosts instead, because they withhold services, change the host kind or make allocations fail.
 */
#include <array>
#include <functional>

#include "host/spatial_query.h"
#include "host/threads.h"
#include "standin/core/stored_data.h"
#include "standin/nodes/node_graph.h"
#include "tests/raycast/ray_cast_fixture.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// How often the object has been acquired, found by releasing it until the service no longer follows it.
int TakeReferences(Item& floor) {
    // The loop raises the deformed points by 1 and sends an item change, which the service follows
    // only for an acquired object. The references are gone afterwards, so a second call starts
    // from none.
    const auto& service = *static_cast<QZSpatialQueryFuncs*>(HostFindGlobal(QZSpatialQueryFuncs::kName, {}));
    const double origin[] = {0.3, 1000, 0.1}, down[] = {0, -1e6, 0};
    floor.mesh->deformed = floor.mesh->Current();
    for (int references = 0;; ++references) {
        // Brings the service level with the mesh before the points move, so that the gap measured
        // below comes from this round alone.
        service.updateItem(floor.id);
        for (Vec& point : floor.mesh->deformed) ++point.y;
        SendMasterEvent(MasterEventItemChange, floor.id);
        SpatialQueryHit hit{};
        service.castRay(nullptr, floor.id, origin, down, &hit);
        // A followed floor is hit at its new height, a gap of 0. One no longer followed is hit
        // where it was, a gap of 1, and the releases made so far are the answer.
        if (std::abs(hit.point[1] - floor.mesh->deformed[0].y) > 0.5) return references;
        service.releaseItem(floor.id);
    }
}

TEST_F(RayCast, SurvivesSaveLoadAndCopy) {
    EXPECT_EQ(server.Save().outline,
              "RCST RayCastItemList (i2 i0) RCAU Automatic (i1) RCOG Origin {} RCOF Offset {} RCDR Direction {} "
              "RCRG Range {} RCAO AllObjects (i0)");
    AddFloor(1);
    AddFloor(2);
    List().SelectRow(0);
    // The fixed origin replaces the spot's position, so the result depends only on values that are
    // saved. Row 0 is the floor at height 1, 6 below the origin at y 7. The 8 expected below is 2
    // more, which equals the offset of 1 times the direction's length of 2.
    Settings().Set(kAutomaticOrigin, 0);
    Settings().Set(kOrigin, Vec{1, 7, 2});
    Settings().Set(kDirection, Vec{0, -2, 0});
    Settings().Set(kOffset, 1);
    Settings().Set(kRange, 20);
    const SavedData saved = server.Save();

    Node& loaded = editor.Add("RayCastG");
    Node& copied = editor.Add("RayCastG");
    loaded.server->Load(saved.bytes);
    copied.server->CopyFrom(server);
    // With the first node removed before the others are evaluated, neither the loaded nor the
    // copied one can lean on its data.
    editor.Remove(node);
    for (const Node* other : {&loaded, &copied}) {
        EXPECT_NEAR(other->Output("Distance").Evaluate(spot).Scalar(), 8, 1e-3);
        EXPECT_EQ(other->server->Save().bytes, saved.bytes);
    }
}

TEST_F(RayCast, ReadsOnlyTheItemsThatAreThere) {
    // The second number is the item count. A negative count, or a block that ends before the
    // count, yields no items.
    server.Load(Block("RCST", 2, -1, 5));
    server.Load(Block("RCST", 2));
    EXPECT_THAT(server.UsedItems(), IsEmpty());
    // The count may promise far more than the block holds: reading ends with the data, the 0 is
    // skipped, and -2 comes back as 0xFFFFFFFE. In the next block the count of 1 takes the 3 and
    // leaves the 4. Loading adds to the items already there, so both blocks show in the result, in
    // ascending order.
    server.Load(Block("RCST", 9, INT32_MAX, 7, 0, -2));
    server.Load(Block("RCST", 2, 1, 3, 4));
    EXPECT_THAT(server.UsedItems(), ElementsAre(3, 7, 0xFFFFFFFE));
}

TEST_F(RayCast, FollowsChangedIDsInTheirOrder) {
    server.Load(Block("RCST", 2, 3, 1, 2, 5));
    // The pairs apply one after another to 1, 2, 5: 2 becomes 3, 1 becomes 2, that 3 becomes 4,
    // and 5 is dropped because its new ID is 0. The pair for 8 finds nothing. Applied all at once,
    // they would give 2 and 3 instead.
    server.ChangeIDs({{2, 3}, {1, 2}, {3, 4}, {5, 0}, {8, 9}});
    EXPECT_THAT(server.UsedItems(), ElementsAre(2, 4));
}

TEST_F(RayCast, ListsALongObjectNameWithoutHalfOfItsLastCharacter) {
    // The name is 512 bytes long, and its last character takes two of them. A cell holds 511, as
    // the next test shows, so a plain cut would leave the first byte of that character behind.
    Add(std::string(510, 'n') + "\xC3\xA9", CubeMesh(1));
    EXPECT_THAT(List().Cells(),
                ElementsAre(ElementsAre("Active", "Object Name"), ElementsAre(" ", std::string(510, 'n'))));
}

TEST_F(RayCast, ListsObjectsWithPolygonsAndTogglesThem) {
    const QZItemID first = AddFloor(0).id;
    const QZItemID null = AddItem(ItemType::Object, "Null").id;
    const QZItemID second = Add(std::string(600, 'n'), CubeMesh(1)).id;
    // A row before the first is refused with 1 and asks for no evaluation, whereas a valid row
    // returns 0.
    EXPECT_EQ(List().SelectRow(-1), 1);
    EXPECT_THAT(TakeUpdateRequests(), IsEmpty());

    EXPECT_EQ(List().SelectRow(1), 0);
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(UpdateRequest{"NodeHandler", server.Get()}));
    EXPECT_THAT(List().Cells(), ElementsAre(ElementsAre("Active", "Object Name"), ElementsAre(" ", "Floor"),
                                            ElementsAre(testing::HasSubstr("MIMG_CHECKMARK"), std::string(511, 'n'))));
    EXPECT_STREQ(List().description.cell(List().data, 0, 2), "x-x-x-x-x");
    EXPECT_EQ(List().description.cell(List().data, 2, 1), nullptr);

    ChooseAll();
    EXPECT_THAT(server.UsedItems(), ElementsAre(first, second));
    // Row 1 is the long-named object, as the null has no polygons and gets no row. Selecting it
    // again takes it out. Row 2 lies past the end and changes nothing.
    List().SelectRow(1);
    List().SelectRow(2);
    EXPECT_THAT(server.UsedItems(), ElementsAre(first));
    OpenedPanel().Control("Remove All").Press();
    EXPECT_THAT(server.UsedItems(), IsEmpty());

    Settings().Set(kUseAllObjects, 1);
    // With all objects in use the null counts as well, though the list never offers it, and the
    // list is disabled because its choices no longer decide.
    EXPECT_THAT(server.UsedItems(), ElementsAre(first, null, second));
    EXPECT_FALSE(List().IsEnabled());
}

TEST_F(RayCast, AsksForAnEvaluationAfterEveryEditAndRedrawsTheListAfterItsOwn) {
    AddFloor(0);
    const UpdateRequest update{"NodeHandler", server.Get()};
    EXPECT_THAT(TakeUpdateRequests(), IsEmpty());
    Settings().Set(kAutomaticOrigin, 0);
    EXPECT_TRUE(Settings().IsEnabled(kOrigin));
    Settings().Set(kOrigin, Vec{1, 2, 3});
    Settings().Set(kDirection, Vec{0, 0, 1});
    Settings().Set(kOffset, 2);
    Settings().Set(kRange, 5);
    Settings().Set(kUseAllObjects, 1);
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(update, update, update, update, update, update));
    Settings().Set(kUseAllObjects, 0);
    Settings().Set(kAutomaticOrigin, 1);
    EXPECT_TRUE(List().IsEnabled());
    EXPECT_FALSE(Settings().IsEnabled(kOrigin));
    // Discards the requests of the two settings just restored, so that each edit below starts from
    // an empty queue.
    TakeUpdateRequests();

    HostPanel& panel = OpenedPanel();
    // The scene holds a single floor, so the second edit selects a row past the end. It still asks
    // for one evaluation and one redraw.
    const std::function<void()> edits[] = {[] { List().SelectRow(0); }, [] { List().SelectRow(1); },
                                           [&] { panel.Control("Add All").Press(); },
                                           [&] { panel.Control("Remove All").Press(); }};
    for (const auto& edit : edits) {
        const int redraws = panel.redraws;
        edit();
        EXPECT_THAT(TakeUpdateRequests(), ElementsAre(update));
        EXPECT_EQ(panel.redraws, redraws + 1);
    }
}

TEST_F(RayCast, CountsReferencesAsObjectsAreChosenAndEventsArrive) {
    Item& chosen = AddFloor(0);
    Item& other = AddFloor(0);
    // Reading the pair releases everything it counts, so each expectation below starts again from
    // zero.
    const auto references = [&] { return std::pair{TakeReferences(chosen), TakeReferences(other)}; };
    AnnounceScene();
    List().SelectRow(0);
    List().SelectRow(1);
    List().SelectRow(1);
    SendMasterEvent(MasterEventRefreshAll);
    SendMasterEvent(MasterEventItemAdded, other.id);
    // The object switched on and off again ends with no reference, and neither the refresh nor its
    // own added event brings one back while it is not chosen.
    EXPECT_EQ(references(), std::pair(2, 0));

    server.NewTime(0);
    Settings().Set(kUseAllObjects, 1);
    SendMasterEvent(MasterEventRefreshAll);
    SendMasterEvent(MasterEventMeshChange, chosen.id);
    SendMasterEvent(MasterEventItemAdded, other.id);
    // The numbers fit one reference each for switching to all objects, another each for the
    // refresh, and a third for the other object's added event. The mesh change adds none.
    EXPECT_EQ(references(), std::pair(2, 3));

    SendMasterEvent(MasterEventRefreshAll);
    SendMasterEvent(MasterEventItemRemoved, other.id);
    EXPECT_EQ(references(), std::pair(1, 0));

    SendMasterEvent(MasterEventRefreshAll);
    // Leaving the all-objects mode lets go of the other object but keeps the chosen one, which is
    // still in the list.
    Settings().Set(kUseAllObjects, 0);
    EXPECT_EQ(references(), std::pair(1, 0));

    server.Load(server.Save().bytes);
    server.Load(server.Save().bytes);
    editor.Remove(node);
    EXPECT_EQ(references(), std::pair(1, 0));
}

TEST_F(RayCast, HasOnePanelThatFollowsItsWidth) {
    HostPanel& panel = OpenedPanel("RayCast Objects");
    EXPECT_THAT(Settings().VisibleControls(),
                ElementsAre(kUseAllObjects, kAutomaticOrigin, kOrigin, kOffset, kDirection, kRange));
    EXPECT_EQ(Settings().Label(kDirection), "Ray Direction");
    EXPECT_FALSE(Settings().IsEnabled(kOrigin));
    EXPECT_EQ(panel.canvas.Bounds(), (PixelBox{0, 0, 335, 585}));
    EXPECT_EQ(List().box.width, 325);
    const auto width = [](std::int32_t column) { return List().description.columnWidth(List().data, column); };
    EXPECT_THAT((std::array{width(0), width(1), width(2)}), ElementsAre(40, 400, 0));

    // Only the width follows the request, and the height stays at 585 although 900 is asked for.
    // The list keeps 10 pixels less than the panel, 411 - 10 = 401. The second button starts at
    // half of that, 200 rounded down, and both are 195 wide, which leaves a gap of 5.
    panel.Resize(411, 900);
    EXPECT_EQ(panel.canvas.Bounds(), (PixelBox{0, 0, 411, 585}));

    const PixelBox list = List().box, add = panel.Control("Add All").box, remove = panel.Control("Remove All").box;
    const PixelBox form = panel.Control("XPanelControl").box;
    EXPECT_EQ(list.width, 401);
    EXPECT_EQ(std::tuple(add.x, add.y, add.width), std::tuple(list.x, list.y + list.height, 195));
    EXPECT_EQ(std::tuple(remove.x, remove.y, remove.width), std::tuple(list.x + 200, add.y, 195));
    EXPECT_EQ(std::tuple(form.x + form.width, form.y), std::tuple(411, add.y + add.height - 2));

    // Opening after a close reuses the same panel without asking for it to come to the front.
    // Opening it while it is already open does ask, and no second panel appears.
    panel.Close();
    EXPECT_EQ(server.OpenOptions(), nullptr);
    EXPECT_TRUE(panel.isOpen);
    EXPECT_EQ(panel.Integer(PanelTag::ToFront), 0);
    server.OpenOptions();
    EXPECT_EQ(panel.Integer(PanelTag::ToFront), 1);
    EXPECT_EQ(Panels().size(), 1U);
}

TEST(RayCastServices, CreateNeedsNodesParametersAndThreadsOnly) {
    for (const char* name :
         {NodeInputFuncs::kName, NodeOutputFuncs::kName, NodeFuncs::kName, VParmFuncs::kName, ThreadFuncs::kName}) {
        const TestHost host{{.withheld = {name}}};
        EXPECT_EQ(MakeNode(AddHostEditor(), "RayCastG"), nullptr) << name;
    }
    // Without any one of these the node is still created and keeps its items. Only the spatial
    // query decides whether it can report an intersection, and only the form and panel services
    // whether its options open.
    for (const char* name : {QZSpatialQueryFuncs::kName, ItemInfo::kName, ObjectInfo::kName, SceneInfo::kName,
                             CommunicationRing::kName, InstanceUpdate::kName, FormFuncs::kName, PanelServices::kName}) {
        const TestHost host{{.withheld = {name}}};
        const QZItemID floor = AddObject("Floor", GridMesh(1, 1, 4, 4)).id;
        const Node& node = AddHostEditor().Add("RayCastG");
        // The floor is chosen through saved data rather than the panel, which cannot open in two
        // of these cases.
        node.server->Load(Block("RCST", 2, 1, static_cast<std::int32_t>(floor)));
        AnnounceScene();
        node.server->NewTime(0);
        EXPECT_THAT(node.server->UsedItems(), ElementsAre(floor));
        EXPECT_EQ(node.Output("Intersect").Evaluate({}).isSet, name != QZSpatialQueryFuncs::kName) << name;

        const bool opens = node.server->OpenOptions() == nullptr;
        EXPECT_EQ(opens, name != FormFuncs::kName && name != PanelServices::kName) << name;
        // Pressed even when the item or object service is withheld, so the button must cope
        // without them.
        if (opens) OpenedPanel().Control("Add All").Press();
    }
}

TEST(RayCastServices, TheModellerGetsANodeThatOnlyKeepsItsSettings) {
    const TestHost host{{.kind = HostKind::Modelling}};
    const Handler<NodeHandler>& server = *AddHostEditor().Add("RayCastG").server;
    // The node exists in the modelling host, so its data can be kept, but its evaluation, time and
    // options slots stay empty.
    EXPECT_EQ(server.Slots().evaluate, nullptr);
    EXPECT_EQ(server.RenderSlots().newTime, nullptr);
    EXPECT_EQ(server.Interface()->options, nullptr);
}

TEST(RayCastServices, LeakNothingWhenTheHostRunsOutOfMemory) {
    const TestHost host;
    NodeEditor& editor = AddHostEditor();
    int successes = 0;
    do {
        // Each round lets one more allocation succeed than the last, starting from none, so the
        // failure moves step by step through creating the node and opening its panel. The loop
        // ends with the first round in which Cancel returns true.
        AllocationFault().After(successes++);
        if (Node* node = MakeNode(editor, "RayCastG")) {
            node->server->OpenOptions();
            editor.Remove(*node);
        }
    } while (!AllocationFault().Cancel());
    // Guards against a loop that ends early and so tries hardly any point of failure.
    EXPECT_GT(successes, 20);
}

}  // namespace
}  // namespace standin
