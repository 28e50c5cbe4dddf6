/*
 * Drives the material functions as a client would and checks what arrives on the host's surfaces.
 * The fixture creates one material and one object called Table; tests put values, image paths and
 * layers into the material through the function table, apply it to a surface by name and read the
 * surface back as a map from channel number to value. Applying changes the mesh and can be
 * repeated, so some tests compare the surface after a second application with its state after the
 * first. Nulls, missing files, withheld services and failing allocations cover the paths where
 * little or nothing is written.
 */
#include "host/material_update.h"
#include "host/memory.h"
#include "standin/core/blocks.h"
#include "standin/core/files.h"
#include "standin/core/platform.h"
#include "standin/core/servers.h"
#include "standin/core/services.h"
#include "standin/mesh/mesh.h"
#include "standin/scene/clips.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// By channel number.
using Values = std::map<int, Vec>;

// Images are not carried over, but a channel that holds one still gets a key here, so its presence
// shows in a comparison while the image itself needs a check of its own.
Values ValuesOf(const HostSurface& surface) {
    Values values;
    for (const auto& [channel, state] : surface.material) values[static_cast<int>(channel)] = state.value;
    return values;
}

// The host lives in the base class, so it is up before these fields are initialised and still
// there when the destructor frees the material. The order of the fields matters as well: funcs has
// to be bound before material, which is created through it.
class Material : public HostTest {
protected:
    Material() {
        table.file = folder / "objects/table.obj";
        SetContentDirectory(folder / "content");
    }
    ~Material() override { funcs.free(material); }

    std::string Image(const std::string& relative) const {
        const std::filesystem::path file = PathFromHost(folder / relative);
        std::filesystem::create_directories(file.parent_path());
        WriteBytes(file, {1});
        return folder / relative;
    }

    // The functions receive an untyped pointer, so the type of the argument decides which bytes
    // they find: a double, an int or three doubles, depending on the channel. The value is gone
    // when this returns, and a later Apply relies on the material having its own copy.
    template <class Value>
    void Set(const char* name, Value value) {
        funcs.setChannel(material, name, &value);
    }

    TextureLayerRecord* AddLayer(int channel, const std::string& image) {
        TextureLayerRecord* const layer = funcs.addLayer(material, channel);
        funcs.setLayerParam(layer, 9, image.c_str());
        return layer;
    }

    // Throws if the application created no such surface, because at() does not add one.
    HostSurface& Apply(const char* surface = "Top") {
        funcs.apply(material, "Table", surface);
        return table.mesh->surfaces.at(surface);
    }

    // Applies the material once more before it reads, so layers from earlier applications are in
    // the list too.
    std::vector<std::string> LayerFiles(int channel) {
        std::vector<std::string> files;
        for (const TextureLayer& layer : Apply().textures.at(SurfaceChannel{channel}).layers) {
            files.emplace_back(layer.image->FileAt(0));
        }
        return files;
    }

    const TemporaryFolder folder;
    const MatUpdFunctions& funcs = *FindService<MatUpdFunctions>();
    MaterialRecord* const material = funcs.create();
    Item& table = AddObject("Table", CubeMesh(1));
};

TEST(MaterialGlobal, ServesAnyVersionButOnlyItsNameAndWithBothServices) {
    const TestHost host;
    const auto activate = [](const char* name) {
        GlobalServiceRecord record{name};
        // Version 77 is far from the 1 that the table reports, and it is served all the same.
        const auto result = Activate("Global", "MatUpdGF", 77, &record);
        // The result and the record have to agree: a table is handed out exactly when the answer
        // is Ready.
        EXPECT_EQ(result, record.table ? ActivateResult::Ready : ActivateResult::MissingService);
        return static_cast<const MatUpdFunctions*>(record.table);
    };
    ASSERT_TRUE(activate("MatUpdGF"));
    EXPECT_EQ(activate("MatUpdGF")->version, 1);
    EXPECT_FALSE(activate("matupdgf"));
    for (const char* service : {"QZ Image List 8", "Texture Functions 5"}) {
        // Assigning replaces the whole list, so each round lacks one of the two services and has
        // the other.
        Options().withheld = {service};
        EXPECT_FALSE(activate("MatUpdGF")) << service;
    }
}

TEST_F(Material, AFreshOneWritesItsDefaultsToANewSurface) {
    // Together 4 + 5 + 15 = 24 channels, the number of edits that the out-of-memory test counts
    // on. Channels 17, 18, 31, 32, 38 and 39, which hold the settings and images of reflection and
    // refraction, are absent because a fresh material does not write them.
    Values expected{{0, {0.78, 0.78, 0.78}}, {9, {0.4}}, {30, {1.5625}}, {37, {2}}};
    for (const int channel : {2, 7, 8, 29, 43}) expected[channel] = {1};
    for (const int channel : {1, 3, 4, 5, 6, 15, 16, 21, 22, 23, 24, 27, 33, 34, 36}) expected[channel] = {0};

    const HostSurface& surface = Apply();
    EXPECT_EQ(ValuesOf(surface), expected);
    EXPECT_THAT(surface.textures, IsEmpty());
    EXPECT_THAT(surface.edited, IsEmpty());
}

TEST_F(Material, EveryNameReachesItsChannel) {
    const std::pair<const char*, int> numbers[] = {{"Luminosity", 1},
                                                   {"Diffuse", 2},
                                                   {"Specularity", 3},
                                                   {"Reflectivity", 4},
                                                   {"Transparency", 5},
                                                   {"Translucency", 6},
                                                   {"IOR", 7},
                                                   {"Bump", 8},
                                                   {"Glossiness", 9},
                                                   {"DiffuseSharpness", 15},
                                                   {"BumpDropoff", 16},
                                                   {"ReflectionSeamAngle", 17},
                                                   {"RefractionSeamAngle", 18},
                                                   {"ColorFilter", 21},
                                                   {"ColorHighlights", 22},
                                                   {"AdditiveTransparency", 23},
                                                   {"GlowValue", 24},
                                                   {"LineSize", 27},
                                                   {"AlphaValue", 29},
                                                   {"SmoothingAngle", 30},
                                                   {"RadiosityMultiply", 43}};
    const std::pair<const char*, int> integers[] = {{"ReflectionOptions", 31}, {"RefractionOptions", 32},
                                                    {"Sidedness", 33},         {"ExcludeFromVStack", 34},
                                                    {"RenderOutlines", 36},    {"AlphaOptions", 37}};

    // The image channels 38 and 39 are expected with an empty value, since they carry a clip and
    // no number.
    Values expected{{0, {0.1, 0.2, 0.3}}, {38, {}}, {39, {}}};
    Set("BaseColor", std::array{0.1, 0.2, 0.3});
    // A different number for each channel exposes a mix-up: Bump must arrive as 8.5 on channel 8.
    // The assignment records the expectation and hands on the same double.
    for (const auto& [name, channel] : numbers) Set(name, expected[channel].x = channel + 0.5);
    for (const auto& [name, channel] : integers) {
        // These channels are read as int, so -channel is passed without a fraction; the sign must
        // survive as well, as in -37 for AlphaOptions.
        Set(name, -channel);
        expected[channel].x = -channel;
    }
    funcs.setChannel(material, "ReflectionImage", Image("sky.png").c_str());
    funcs.setChannel(material, "RefractionImage", Image("pool.png").c_str());

    const HostSurface& surface = Apply();
    EXPECT_EQ(ValuesOf(surface), expected);
    EXPECT_EQ(surface.material.at(SurfaceChannel{38}).image, FindClip("sky.png"));
    EXPECT_EQ(surface.material.at(SurfaceChannel{39}).image, FindClip("pool.png"));
    EXPECT_THAT(Clips(), SizeIs(2));
}

TEST_F(Material, WhatIsSwitchedOffLeavesTheSurfaceAsItWas) {
    funcs.setChannel(material, "ReflectionImage", Image("sky.png").c_str());
    Set("ReflectionSeamAngle", 1.0);
    const Values before = ValuesOf(Apply());

    // An angle of 0 switches smoothing off: the surface keeps the 1.5625 from the first
    // application instead of receiving 0.
    Set("SmoothingAngle", 0.0);
    Set("ReflectionSeamAngle", 2.0);
    // Without an image the seam angle is held back too, so channel 17 stays at 1 although the
    // material now says 2. A file that does not exist counts as no image, so the refraction
    // channels do not appear.
    funcs.setChannel(material, "ReflectionImage", nullptr);
    funcs.setChannel(material, "RefractionImage", (folder / "missing.png").c_str());
    EXPECT_EQ(ValuesOf(Apply()), before);
}

TEST_F(Material, PassesOverNullsAndUnknownNames) {
    const Values defaults = ValuesOf(Apply());
    Set("basecolor", std::array{0.0, 0.0, 0.0});
    Set(nullptr, 5.0);
    for (const char* name : {"BaseColor", "Diffuse", "SmoothingAngle", "AlphaOptions"}) {
        funcs.setChannel(material, name, nullptr);
    }
    // A surface that did not exist before shows the material's present values, with nothing left
    // over from the first application.
    EXPECT_EQ(ValuesOf(Apply("Other")), defaults);

    // The address merely stands for some pointer that is not null. It leads to a map and not to a
    // number, so these calls have to return before they read it.
    funcs.setChannel(nullptr, "Diffuse", &defaults);
    funcs.setLayerParam(nullptr, 0, &defaults);
    funcs.free(nullptr);
    EXPECT_FALSE(funcs.addLayer(nullptr, 0));

    // Top and Other exist by now; emptying the map makes any surface that the refused calls might
    // add visible.
    table.mesh->surfaces.clear();
    funcs.apply(nullptr, "Table", "Top");
    const std::pair<const char*, const char*> targets[] = {
        {nullptr, "Top"}, {"", "Top"}, {"Chair", "Top"}, {"Table", nullptr}, {"Table", ""}};
    for (const auto& [object, surface] : targets) funcs.apply(material, object, surface);
    EXPECT_THAT(table.mesh->surfaces, IsEmpty());
}

TEST_F(Material, FindsAnObjectByItsFileAndASurfaceByItsExactName) {
    table.mesh->polygons[0].tags[PolygonTag::Surface] = "Top";
    const HostSurface& existing = SurfaceNamed(*table.mesh, "Top");
    // The object is given by its file here, and the surface differs from the existing one in case
    // alone. That creates a second surface, and the first stays empty until its exact name is
    // used.
    funcs.apply(material, table.file->c_str(), "top");
    EXPECT_THAT(existing.material, IsEmpty());
    EXPECT_EQ(table.mesh->surfaces.at("top").Value(SurfaceChannel::Glossiness).x, 0.4);

    funcs.apply(material, table.file->c_str(), "Top");
    EXPECT_EQ(existing.Value(SurfaceChannel::Glossiness).x, 0.4);
    EXPECT_THAT(SurfacesOf(*table.mesh), SizeIs(3));
}

TEST_F(Material, LayersCarryTheirSettingsAndGoOnTopOfThoseThere) {
    table.mesh->maps.push_back({VertexMapType::TextureUV, "Planks"});
    TextureLayerRecord* const plain = AddLayer(9, Image("oak.png"));
    TextureLayerRecord* const custom = AddLayer(9, Image("knots.png"));
    // The file does not exist, so this layer is left out and two remain of the three.
    AddLayer(9, folder / "missing.png");
    funcs.setLayerParam(plain, 10, "Planks");
    // Runs through all known tags and one beyond either end. The nulls change nothing: the layer
    // is still expected with its image and its default values.
    for (int tag = -1; tag <= 21; ++tag) funcs.setLayerParam(plain, tag, nullptr);
    // The mesh has no map of this name, so the layer ends up with an empty one.
    funcs.setLayerParam(plain, 10, "Floorboards");

    Values defaults{{5, {2}}};
    for (const int tag : {0, 1, 2, 3, 4, 8, 13, 19, 20}) defaults[tag] = {};
    for (const int tag : {6, 7, 12, 14, 15, 16, 17}) defaults[tag] = {1};
    Values changed;
    // These tags take three doubles, so the address of the whole vector is passed: tag 2 gets 2.5,
    // 7, 8. The next loop passes a single double, and the one after it an int.
    for (const int tag : {0, 1, 2, 3}) funcs.setLayerParam(custom, tag, &(changed[tag] = {tag + 0.5, 7, 8}));
    for (const int tag : {6, 7, 12, 14}) funcs.setLayerParam(custom, tag, &(changed[tag].x = tag + 0.5));
    for (const int tag : {4, 5, 8, 13, 15, 16, 17, 19, 20}) {
        funcs.setLayerParam(custom, tag, &tag);
        changed[tag].x = tag;
    }
    // Tag 10 takes the name of a map. The other four have no meaning to the layer and must be
    // passed over, or the text would be read as a number and show up as an extra value.
    for (const int tag : {-1, 10, 11, 18, 21}) funcs.setLayerParam(custom, tag, "Planks");

    const auto& layers = Apply().textures.at(SurfaceChannel::Glossiness).layers;
    ASSERT_THAT(layers, SizeIs(2));
    EXPECT_EQ(layers.front().values, defaults);
    EXPECT_EQ(layers.front().uvMap, "");
    EXPECT_EQ(layers.back().values, changed);
    EXPECT_EQ(layers.back().uvMap, "Planks");
    // This applies the material a second time, so the pair appears twice, with the later pair
    // after the earlier one.
    EXPECT_THAT(LayerFiles(9),
                ElementsAre(folder / "oak.png", folder / "knots.png", folder / "oak.png", folder / "knots.png"));
}

TEST_F(Material, TheImageFolderMovesOnlyWhenItLacksTheFile) {
    const std::string local = Image("content/images/oak.png");
    // The content folder's images already include an oak.png, so that local file is used and the
    // folder stays where it is.
    AddLayer(0, Image("library/oak.png"));
    // There is no ash.png among the local images, so the folder moves to library. The bare oak.png
    // further down is then found there, and not in the content folder again.
    TextureLayerRecord* const layer = AddLayer(0, Image("library/ash.png"));
    // A layer keeps its first image. The second one neither replaces ash.png nor moves the folder
    // to elsewhere.
    funcs.setLayerParam(layer, 9, Image("elsewhere/elm.png").c_str());
    AddLayer(0, "oak.png");
    AddLayer(0, std::string(2000, 'x') + "/fir.png");
    EXPECT_THAT(LayerFiles(0), ElementsAre(local, folder / "library/ash.png", folder / "library/oak.png"));
}

TEST_F(Material, AnImagePathIsCutTo1023Bytes) {
    const std::string image = Image("sky.png");
    std::string padded = image;
    // Repeated slashes do not change which file a path names, so they can fill it up to exactly
    // 1023 bytes: a path of 40 bytes gets 983 more. The temporary path must not be longer than
    // 1023 itself, or the unsigned count would wrap round. What is appended below then falls
    // behind the cut.
    padded.insert(padded.rfind('/'), 1023 - image.size(), '/');
    AddClip("sky", {image});
    funcs.setChannel(material, "ReflectionImage", (padded + ".beyond").c_str());
    EXPECT_EQ(Apply().material[SurfaceChannel::ReflectionImage].image, FindClip("sky"));
}

TEST_F(Material, ALayerOfAnotherChannelBelongsToTheCaller) {
    for (const int channel : {-1, 10}) {
        TextureLayerRecord* const layer = AddLayer(channel, Image("oak.png"));
        EXPECT_THAT(Apply().textures, IsEmpty());
        // Freeing the material does not reach such a layer, so it would leak without this.
        FreeHeap(layer);
    }
}

TEST_F(Material, RunningOutOfMemoryStopsTheWritingAndKeepsWhatWasWritten) {
    AllocationFault().After(0);
    EXPECT_FALSE(funcs.addLayer(material, 0));
    AddLayer(0, Image("oak.png"));

    // The surface, the texture and the layer come first, and then one edit for each of the 24 values.
    for (int edits = 0; edits < 3 + 24; ++edits) {
        // A new name in each round, so that values written in an earlier round cannot be mistaken
        // for this one's.
        const std::string name = std::to_string(edits);
        AllocationFault().After(edits);
        funcs.apply(material, "Table", name.c_str());
        // False means that the fault was used up, so the application did run out of memory.
        EXPECT_FALSE(AllocationFault().Cancel());
        // With 5 allocations granted, 3 go to the surface, the texture and the layer, and 2 values
        // get written. The maximum covers rounds 0 to 2, which fail before the first edit.
        EXPECT_THAT(SurfaceNamed(*table.mesh, name).material, SizeIs(std::max(edits - 3, 0)));
    }
}

}  // namespace
}  // namespace standin
