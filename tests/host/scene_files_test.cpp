/*
 * Builds a scene in one host, saves it, and loads it into a second host, so that the files are the
 * only way for the scene to get across. Items, meshes, surfaces, clips and particles are then
 * compared, including the references between them. Finally the scene file is cut shorter and
 * shorter, and loading must fail without harm to the scene in memory.
 */
#include "standin/scene/scene_files.h"

#include "standin/core/blocks.h"
#include "standin/core/files.h"
#include "standin/core/platform.h"
#include "standin/mesh/mesh.h"
#include "standin/scene/clips.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

TEST(SceneFiles, BringBackTheSceneExactlyAndSurviveBeingCutShort) {
    const TemporaryFolder folder;
    const std::string file = folder / "shot.scene";
    // The third object to be added: "Gone" takes the first ID and "Rig" the second. Removing
    // "Gone" leaves a gap, so a loader that numbered items afresh would give the crate another ID.
    constexpr QZItemID kCrate = kFirstObjectID + 2;
    Vec corner;
    {
        const TestHost host;
        SetContentDirectory(folder / "");
        Scene().framesPerSecond = 24;
        RemoveItem(AddItem(ItemType::Object, "Gone").id);
        Item& rig = AddObject("Rig", GridMesh(1, 1, 1, 1));
        rig.rotation = Track::Keyed({{0, {}}, {1, {0.1, 0.2, 0.3}}});
        Item& crate = AddObject("Crate", CubeMesh(1.0 / 3));
        crate.parent = rig.id;
        crate.pivot = {0.1, 0, 0};
        crate.mesh->polygons[1].tags[PolygonTag::Surface] = "Lid";
        crate.mesh->maps.push_back({VertexMapType::Weight, "Wear", {{3, {0.7F}}}});
        HostSurface& lid = SurfaceNamed(*crate.mesh, "Lid");
        lid.material[SurfaceChannel::ReflectionImage] = {{0.5}, &AddClip("Sky", {folder / "sky.png"})};
        lid.textures[SurfaceChannel::BaseColor].layers.push_back({.item = rig.id, .weightMap = "Wear"});
        AddParticles(crate.id, {{ParticleData::Velocity, {{1, 2, 3}}}});
        AddItem(ItemType::Light, "Sun").lightType = LightType::Distant;
        // Time 0.3 lies between the rig's two keys, so this point depends on the keys, the parent,
        // the pivot and the mesh together. It is compared with == later, so numbers such as 1.0 /
        // 3 must come back without rounding.
        corner = crate.PlacementAt(0.3).PointToWorld(crate.mesh->points[7]);
        ASSERT_TRUE(SaveObject(crate, folder / "objects/crate.obj") && SaveScene(file));
    }

    const TestHost host;
    SetContentDirectory(folder / "");
    ASSERT_TRUE(LoadScene(file));
    const Item& crate = *FindItem(kCrate);
    EXPECT_EQ(crate.PlacementAt(0.3).PointToWorld(crate.mesh->points[7]), corner);
    EXPECT_STREQ(crate.mesh->SurfaceName(1), "Lid");
    EXPECT_EQ(crate.mesh->maps.front().values.at(3).at(0), 0.7F);
    EXPECT_EQ(crate.mesh->surfaces.at("Lid").material.at(SurfaceChannel::ReflectionImage).image, Clips().at(0));
    const TextureLayer& layer = crate.mesh->surfaces.at("Lid").textures.at(SurfaceChannel::BaseColor).layers.front();
    EXPECT_EQ(layer.item, crate.parent);
    EXPECT_EQ(layer.weightMap, "Wear");
    ASSERT_EQ(crate.particles.size(), 1U);
    EXPECT_THAT(crate.particles.front().buffers.at(0).values, testing::ElementsAre(Vec{1, 2, 3}));
    EXPECT_EQ(Items(ItemType::Light).at(0)->lightType, LightType::Distant);
    EXPECT_EQ(FindItem(crate.parent)->mesh->points.size(), 4U);
    EXPECT_EQ(Scene().framesPerSecond, 24);
    EXPECT_EQ(AddItem(ItemType::Object, "New").id, kCrate + 1);

    // The condition keeps the unsigned subtraction from wrapping and the file from becoming empty:
    // 100 bytes would be tried at 63 and 26, and then the loop ends.
    for (Bytes bytes = *ReadBytes(PathFromHost(file)); bytes.size() > 37;) {
        bytes.resize(bytes.size() - 37);
        WriteBytes(PathFromHost(file), bytes);
        EXPECT_FALSE(LoadScene(file));
    }
    // Rig, Crate and New: the failed loads neither added nor removed an object.
    EXPECT_EQ(Items(ItemType::Object).size(), 3U);
}

}  // namespace
}  // namespace standin
