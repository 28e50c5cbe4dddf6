/*
 * Takes the scene and its servers to a finished picture, and keeps the servers' settings in a
 * folder. Shot::Render works in a fixed order: it shapes the ground, places what stands on it,
 * merges the trees into a temporary object, traces the frame, removes that object, then reduces
 * the noise and maps the tones. The constructor, Save and Load go through the same table of
 * handlers, while the noise reduction is treated apart. Failed checks leave as exceptions through
 * Require.
 */
#include "demo/shot.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "demo/renderer.h"
#include "standin/core/topics.h"
#include "standin/drivers/masters.h"
#include "standin/mesh/mesh.h"
#include "standin/scene/envelopes.h"
#include "standin/scene/parameters.h"
#include "standin/scene/surfaces.h"

namespace demo {
namespace {

using namespace standin;

constexpr const char* kNoiseFile = "noise";

// The names double as file names, so renaming one makes folders saved earlier unreadable. The
// pointers lead into `shot` and are valid for as long as it lives.
auto Handlers(Shot& shot) {
    return std::to_array<std::pair<const char*, HandlerInstance*>>({{"mixer", &shot.mixer},
                                                                    {"forest", &shot.forest},
                                                                    {"motion", &shot.cabinMotion},
                                                                    {"audio", &shot.balloonHeight},
                                                                    {"sky", &shot.sky},
                                                                    {"tonemap", &shot.tonemap}});
}

/// Rays are cast against objects, so the instances become one.
Item& Realise(const std::vector<Instance>& instances) {
    Mesh all;
    for (const Instance& instance : instances) {
        const Item* const copied = FindItem(instance.item);
        Require(copied && copied->mesh && !instance.samples.empty(), "an instance has no object or no transform");
        const Mesh& source = *copied->mesh;
        for (MeshPolygon polygon : source.polygons) {
            // The offset is the number of points merged so far, so the polygons must go in before
            // their own points. After a first tree of 100 points, point 5 of the second becomes
            // 105.
            for (int& point : polygon.points) point += static_cast<int>(all.points.size());
            all.polygons.push_back(std::move(polygon));
        }
        for (const Vec point : source.points) all.points.push_back(instance.samples.front().PointToWorld(point));
    }
    Item& object = AddObject("Instances", std::move(all));
    for (const char* tree : {"Spruce", "Larch"}) {
        // The merged polygons refer to their surfaces by name, so the settings behind those names
        // are copied from the original trees.
        for (const HostSurface* surface : SurfacesOf(*ItemNamed(tree).mesh)) {
            SurfaceNamed(*object.mesh, surface->name) = *surface;
        }
    }
    return object;
}

/// The luminance of linear Rec. 709 primaries.
constexpr double kRed = 0.2126;
constexpr double kGreen = 0.7152;
constexpr double kBlue = 0.0722;

double Peak(const Picture& picture) {
    double peak = 0;
    for (const Pixel& pixel : picture.pixels) {
        // With the old peak as first argument, max keeps it when a pixel is not a number. An empty
        // picture gives 0.
        peak = std::max(peak, kRed * pixel[0] + kGreen * pixel[1] + kBlue * pixel[2]);
    }
    return peak;
}

}  // namespace

Item& ItemNamed(std::string_view name) {
    // Objects come before cameras, so an object wins if both bear the name. Lights are not
    // searched.
    for (const ItemType type : {ItemType::Object, ItemType::Camera}) {
        for (Item* item : Items(type)) {
            if (item->name == name) return *item;
        }
    }
    throw std::runtime_error{"the scene has no item " + std::string{name}};
}

void Require(bool condition, const std::string& failure) {
    if (!condition) throw std::runtime_error{failure};
}

Vec DirectionToSun() {
    const auto angle = [](const char* name) {
        return ParameterIn(FindGroup({"ArHosekSunSky", "Sol"}), name).At(Shot::kTime).x;
    };
    // The sky's azimuth is half a turn away from the bearing that DirectionAt takes: an azimuth of
    // pi becomes a bearing of 0.
    return DirectionAt(angle("Azimuth") - std::numbers::pi, angle("Elevation"));
}

Shot::Shot() {
    for (const auto& [name, handler] : Handlers(*this)) Require(handler->Get(), std::string{"no instance for "} + name);
}

void Shot::Save(const std::filesystem::path& folder) {
    const auto write = [&](const char* name, const SavedData& data) {
        Require(WriteBytes(folder / name, data.bytes), std::string{"cannot save "} + name);
    };
    std::filesystem::create_directories(folder);
    for (const auto& [name, handler] : Handlers(*this)) write(name, handler->Save());
    write(kNoiseFile, noise.Save());
}

void Shot::Load(const std::filesystem::path& folder) {
    const auto read = [&](const char* name) {
        const std::optional<Bytes> bytes = ReadBytes(folder / name);
        Require(bytes.has_value(), std::string{"cannot read "} + name);
        return *bytes;
    };
    // A handler's Load returns something that tests true when it fails. The first failure throws,
    // and the handlers before it keep what they have just loaded.
    for (const auto& [name, handler] : Handlers(*this))
        Require(!handler->Load(read(name)), std::string{"cannot load "} + name);
    noise.Load(read(kNoiseFile));
}

Pictures Shot::Render() {
    // Each step stands on those before it: the cabin and the trees need the ground in its shape.
    Item& terrain = ItemNamed("Terrain");
    mixer.Deform(terrain.id, kTime);
    AnnounceScene();
    cabinMotion.Move(kTime);
    Item& balloon = ItemNamed("Balloon");
    // The lift is computed once, for kTime, and the modifier ignores the time it is given.
    // Assigning it replaces the one from an earlier call, so lifts do not add up.
    balloon.modifier = [lift = balloonHeight.Apply(kTime)](double, Pose& pose) { pose.position.y += lift; };
    forest.Evaluate(kTime, BuildMode::Render);
    const std::vector<Instance> trees = forest.Instances();
    const Item& woods = Realise(trees);
    AnnounceScene();
    sky.NewTime(kTime);

    const Item* const objects[] = {&ItemNamed("Lake"), &terrain, &woods, &ItemNamed("Cabin"), &balloon};
    const Frame frame = demo::Render(objects, ItemNamed("Camera"), sky, DirectionToSun());
    // The event goes out while the item still exists. `woods` must not be used after the removal.
    SendMasterEvent(MasterEventItemRemoved, woods.id);
    RemoveItem(woods.id);

    noise.Guide(frame.normals, frame.positions);
    // Needs the guides set just before. The peak is then measured ahead of the tone mapping, which
    // changes `clean` in place.
    Pictures pictures{frame.color, noise.Filter(frame.color), trees.size(), 0, 0};
    pictures.peakBefore = Peak(pictures.clean);
    tonemap.NewTime(kTime);
    tonemap.Apply(pictures.noisy);
    tonemap.Apply(pictures.clean);
    pictures.peakAfter = Peak(pictures.clean);
    return pictures;
}

}  // namespace demo
