/*
 * Builds the demo's scene, sets up the servers through their forms, panels and windows, edits a
 * pair of bones and exports the result. BuildScene has to come first, since the later steps look
 * up items and surfaces by the names given there. Windows and dialogs that open during a call are
 * answered by handlers, which must be registered before that call. Several steps check their
 * outcome with Require, so that a step without effect does not pass unnoticed.
 */
#include "demo/artist.h"

#include "demo/models.h"
#include "host/material_update.h"
#include "standin/core/files.h"
#include "standin/core/services.h"
#include "standin/mesh/mesh_edit.h"
#include "standin/nodes/nodes.h"
#include "standin/scene/envelopes.h"
#include "standin/scene/scene_files.h"
#include "standin/scene/surfaces.h"
#include "standin/ui/components.h"
#include "standin/ui/forms.h"
#include "standin/ui/location_picker.h"
#include "standin/ui/messages.h"
#include "standin/ui/panels.h"
#include "standin/ui/tree_pane.h"
#include "standin/ui/windows.h"

namespace demo {
namespace {

using namespace standin;

// One surface of one object. Both names must match the object's mesh, where the models write the
// surface as a polygon tag, and a reflectivity left out is 0.
struct Material {
    const char* object;
    const char* surface;
    double color[3];
    double reflectivity = 0;
};

constexpr Material kMaterials[] = {
    {"Terrain", "Shore", {0.30, 0.26, 0.19}},    {"Terrain", "Meadow", {0.20, 0.22, 0.045}},
    {"Terrain", "Forest", {0.075, 0.09, 0.025}}, {"Terrain", "Rock", {0.17, 0.145, 0.13}},
    {"Terrain", "Snow", {0.85, 0.87, 0.90}},     {"Lake", "Water", {0.002, 0.014, 0.018}, 0.25},
    {"Spruce", "Needles", {0.03, 0.09, 0.03}},   {"Spruce", "Wood", {0.10, 0.06, 0.03}},
    {"Larch", "Autumn", {0.50, 0.26, 0.03}},     {"Larch", "Wood", {0.10, 0.06, 0.03}},
    {"Cabin", "Paint", {0.45, 0.04, 0.025}},     {"Cabin", "Slate", {0.07, 0.07, 0.08}},
    {"Cabin", "Canvas", {0.80, 0.78, 0.70}},     {"Balloon", "Paint", {0.65, 0.05, 0.03}},
    {"Balloon", "Canvas", {0.80, 0.72, 0.55}},   {"Balloon", "Wood", {0.20, 0.11, 0.04}},
};

// The group and channel names are the two halves of the morph maps' names in the terrain mesh,
// such as Land.Valley, so a map renamed there must be renamed here. The key of 1 matches the full
// rise that the terrain's surfaces were chosen for.
void ShapeTerrain() {
    const EnvGroup* const land = FindGroup({"Terrain", "Land"});
    Require(land != nullptr, "the morph mixer made no channel group Land");
    for (const char* morph : {"Valley", "Peaks"}) {
        Envelope* const channel = land->FindEnvelope(morph);
        Require(channel != nullptr, std::string{"the morph mixer made no channel "} + morph);
        channel->SetKey(Shot::kTime, 1);
    }
}

void PlantForest(Instancer& forest) {
    enum : FormID {
        kType = 0x8001,
        kWeight = 0x8007,
        kScaleMin = 0x8012,
        kScaleMax = 0x8013,
        kRotationMax = 0x8022,
        kInstances = 0x8033,
        kDistribution = 0x8034,
        kRelax = 0x8035,
        kSurface = 0x8036,
    };
    const HostError failure = forest.OpenOptions();
    Require(!failure && !Windows().empty(), "the instance generator opened no options window");
    // The window just opened is taken to be the last in the list.
    st_WindowObj& window = *Windows().back();
    FormPanel& form = window.Form();
    // Both trees share one form, so each row is clicked before its values are set. The Spruce is
    // row 0 with a weight of 0.75, the Larch row 1 with 0.25.
    for (int row = 0; const auto& [tree, weight] : {std::pair{"Spruce", 0.75}, std::pair{"Larch", 0.25}}) {
        window.Component("Add").Choose(tree);
        window.Tree().Click(row++);
        form.Set(kWeight, weight);
        form.Set(kScaleMin, 0.65);
        form.Set(kScaleMax, 1.3);
        form.Set(kRotationMax, Vec{6, 0.06, 0.06});
    }
    form.Choose(kType, "msg_Surface");
    form.Choose(kSurface, "Forest");
    form.Choose(kDistribution, "msg_Uniform");
    form.Set(kRelax, 3);
    form.Set(kInstances, 30000);
    window.Close();
}

// Feeds the point where a ray meets the terrain into the position of the cabin, which BuildScene
// leaves at a height of 500.
void SetCabinOnTheGround() {
    // Holds as long as the terrain is the first object that BuildScene adds.
    constexpr int kTerrainRow = 0;
    NodeEditor& graph = EditorIn(FindGroup({"Cabin", "NodalMotion (1)"}));
    const Node& ray = graph.Add("RayCastG");
    ray.server->OpenOptions();
    OpenedPanel().Control("MultiListBoxControl").SelectRow(kTerrainRow);
    OpenedPanel().Close();
    graph.Connect(ray.Output("Intersect"), graph.Input("Position"));
}

void LiftBalloon(ChannelModifier& height, const std::string& sound) {
    enum : FormID { kWaveformScale = 0x8002, kName = 0x8003 };
    FormPanel& form = height.Form();
    form.Set(kName, sound);
    form.Set(kWaveformScale, 60);
}

void PlaceSun(Environment& sky) {
    enum : FormID { kTurbidity = 0x8003, kScattering = 0x8004, kPickLocation = 0x800b };
    FormPanel& form = sky.Form();
    form.Set(kTurbidity, 2.5);
    form.Set(kScattering, Vec{0.22, 0.48, 0.8});
    // Has to be registered before the button is pressed, since the press asks for the location and
    // this handler fills it in.
    OnNextLocationPicker([](LocationRecord& location) {
        location = {.latitude = 46.4F,
                    .longitude = 9.8F,
                    .zone = 2,
                    .year = 2025,
                    .month = 10,
                    .day = 5,
                    .hour = 17,
                    .minute = 40};
        return true;
    });
    form.Press(kPickLocation);
}

void SetUpFilters(NoiseReduction& noise, PixelFilter& tonemap) {
    constexpr FormID kMaxLuminance = 0x8001;
    tonemap.Form().Set(kMaxLuminance, 2.5);

    HostPanel& panel = noise.OpenPanel();
    panel.Control("Tolerance").Set(0.08);
    panel.Control("NormalSwitch").Press();
    panel.Close();
}

}  // namespace

int BuildScene() {
    AddObject("Terrain", TerrainMesh());
    AddObject("Lake", LakeMesh());
    AddObject("Spruce", TreeMesh("Needles"));
    AddObject("Larch", TreeMesh("Autumn"));
    Item& cabin = AddObject("Cabin", CabinMesh());
    cabin.position = {-62, 500, -1066};
    cabin.rotation = {0.6, 0, 0};
    AddObject("Balloon", BalloonMesh()).position = {125, 45, -1020};
    Item& camera = AddItem(ItemType::Camera, "Camera");
    camera.position = {0, 14, -1330};
    camera.rotation = {0, -0.06, 0};

    const MatUpdFunctions* const materials = FindService<MatUpdFunctions>();
    Require(materials, "no material service");
    for (const auto& [object, surface, color, reflectivity] : kMaterials) {
        MaterialRecord* const material = materials->create();
        materials->setChannel(material, "BaseColor", color);
        materials->setChannel(material, "Reflectivity", &reflectivity);
        materials->apply(material, object, surface);
        materials->free(material);
        // Reads the colour back from the surface after the record has been freed, so the check
        // also shows that the paint does not depend on the record.
        const Vec painted = SurfaceNamed(*ItemNamed(object).mesh, surface).Value(SurfaceChannel::BaseColor);
        Require(Length(painted - Vec::From(color)) < 1e-6,
                std::string{"the material service did not paint "} + object + ' ' + surface);
    }
    return std::size(kMaterials);
}

// The servers of the shot must exist by now: the first step already looks for channels that the
// morph mixer makes.
void SetUp(Shot& shot, const std::string& sound) {
    ShapeTerrain();
    PlantForest(shot.forest);
    SetCabinOnTheGround();
    if (!sound.empty()) LiftBalloon(shot.balloonHeight, sound);
    PlaceSun(shot.sky);
    SetUpFilters(shot.noise, shot.tonemap);
}

std::string AttachAnchorToRope() {
    Mesh skeleton = TetherSkeleton();
    std::string outline;
    // Runs while the command below has its window open, so the outline is filled in only once that
    // command returns.
    OnNextInput([&](st_WindowObj& window) {
        TreePane& tree = window.Tree();
        tree.Drag(tree.Find("Anchor"), tree.Find("Rope"));
        outline = tree.Outline();
        window.Buttons().Press("Close");
    });
    RunModellingCommand("SpindleTree", skeleton);
    // Bone 0 is the rope, from point 0 to point 1, and bone 1 the anchor, which begins as points 2
    // and 3. After the drag the anchor must start at the point where the rope ends.
    Require(skeleton.polygons[1].points[0] == skeleton.polygons[0].points[1], "the anchor does not hang on the rope");
    return outline;
}

std::string ExportScene(const std::string& project, const std::string& library, const std::string& target) {
    SetContentDirectory(project);
    // The objects go to the library, which the demo keeps outside the project folder, so the
    // content manager has files to gather from elsewhere.
    for (Item* object : Items(ItemType::Object)) {
        Require(SaveObject(*object, library + '/' + object->name + ".object"), "cannot save " + object->name);
    }
    Require(SaveScene(project + "/lake.scene"), "cannot save the scene");

    OnNextDialog([&](FormPanel& options) {
        enum : FormID { kMode = 0x8000, kNewContentDir = 0x8001, kReloadOldScene = 0x8003 };
        options.Choose(kMode, "Export Scene");
        options.Set(kNewContentDir, target);
        options.Set(kReloadOldScene, 0);
        return true;
    });
    OnNextInput([](st_WindowObj& window) {
        window.Buttons().Press("Externals");
        // The handler for the options has been used up by now, so the dialog of the next button
        // needs one of its own, registered before the press.
        OnNextDialog([](FormPanel&) { return true; });
        window.Buttons().Press("Set Path");
        window.Buttons().Press("Ok");
    });
    // The whole export happens within this call, which meets the handlers above on its way.
    Activate(StageGeneric::kClass, "ConMan", StageGeneric::kVersion, nullptr);
    // Any message left behind counts as a failure and becomes its text.
    for (const std::string& message : TakeMessages()) Require(false, message);
    return Scene().fileName;
}

}  // namespace demo
