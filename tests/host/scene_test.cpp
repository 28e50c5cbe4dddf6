/*
 * Checks the item and mesh values that the host's services give to plug-ins, for items that are
 * moved, turned, scaled and parented. The expected numbers follow from a heading of a quarter
 * turn, which takes z to x and x to -z.
 */
#include <numbers>

#include "standin/core/services.h"
#include "standin/mesh/mesh.h"
#include "support/items.h"
#include "support/mesh_view.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using SceneTest = HostTest;

constexpr double kQuarterTurn = std::numbers::pi / 2;

TEST_F(SceneTest, ItemParametersFollowParentsAndTime) {
    Item& parent = AddItem(ItemType::Object, "Parent");
    parent.position = Track::Keyed({{0, {}}, {2, {0, 10, 0}}});
    parent.rotation = {kQuarterTurn, 0, 0};
    Item& child = AddItem(ItemType::Light, "Child");
    child.parent = parent.id;
    child.position = {0, 0, 1};
    child.scaling = {2, 1, 1};

    // At time 1 the parent is halfway between its keys, at (0, 5, 0), and turns the child's (0, 0,
    // 1) into (1, 0, 0), which gives (1, 5, 0). WorldRight and WorldForward go the other way, from
    // world to item, so the scale of 2 appears there as 0.5.
    const std::pair<ItemParam, Vec> expected[] = {
        {ItemParam::Position, {0, 0, 1}},   {ItemParam::WorldPosition, {1, 5, 0}},
        {ItemParam::Right, {0, 0, -2}},     {ItemParam::Forward, {1, 0, 0}},
        {ItemParam::WorldRight, {0, 0, 1}}, {ItemParam::WorldForward, {-0.5, 0, 0}}};
    for (const auto& [param, value] : expected) {
        EXPECT_THAT(satchel::ItemVector(*FindService<ItemInfo>(), child.id, param, 1), IsNear(value));
    }
}

TEST_F(SceneTest, MeshInfoTellsBaseFromWorldValues) {
    Item& cube = AddObject("Cube", CubeMesh(2));
    cube.position = {10, 0, 0};
    cube.rotation = {kQuarterTurn, 0, 0};

    const satchel::MeshView mesh{FindService<ObjectInfo>(), cube.id, MeshStage::Frozen};
    EXPECT_THAT(mesh.BasePosition(PointHandle(1)), IsNear(Vec{1, -1, -1}));
    // The turn takes (1, -1, -1) to (-1, -1, -1), and the position adds 10 to x.
    EXPECT_THAT(mesh.WorldPosition(PointHandle(1)), IsNear(Vec{9, -1, -1}));
    EXPECT_THAT(mesh.WorldNormal(PolygonHandle(1)), IsNear(Vec{0, 0, -1}));
    // Each face lies 1 from the centre of the cube, so a normal that faced inward would give -1.
    mesh.ScanPolygons([&](QZPol* polygon) {
        EXPECT_FLOAT_EQ(Dot(mesh.BaseNormal(polygon), mesh.BasePosition(mesh.Vertex(polygon, 0))), 1)
            << "faces outward";
    });
}

}  // namespace
}  // namespace standin
