/*
 * Feeds the gradients of an entry's textures with values measured at a spot.
 * MakeInstancerTextureContext registers the inputs and three callbacks with the host's texture
 * service. MakeReference works out, for one layer, input and time, the position or light direction
 * to measure against; EvaluateInput combines it with a spot, and FreeReference deletes it. Slope
 * and weight map do without a reference.
 */
#include "instancer/texture_context.h"

#include "instancer/rotation.h"
#include "instancer/services.h"
#include "support/callback.h"
#include "support/items.h"
#include "support/mesh_view.h"
#include "support/text.h"
#include "support/vector.h"

namespace satchel::instancer {
namespace {

// The order carries meaning: MakeReference tests the range from kIncidenceAngle to
// kObjectDistanceZ, and the three per-axis distances must stay adjacent as X, Y, Z because
// EvaluateInput subtracts to get a vector index.
enum Input : std::int32_t {
    kSlope = 1,
    kIncidenceAngle,
    kCameraDistance,
    kObjectDistance,
    kObjectDistanceX,
    kObjectDistanceY,
    kObjectDistanceZ,
    kWeightMap,
};

constexpr TextureParameter kInputs[] = {
    {kSlope, "Slope", 0, 1, {2, 12, -1}},
    {kIncidenceAngle, "Incidence Angle", 0, 90, {2, 12, -1}},
    {kCameraDistance, "Distance to Camera", 0, 1, {3, 4, -1}},
    {kObjectDistance, "Distance to Object", 0, 1, {3, 4, 0}},
    {kObjectDistanceX, "X Distance to Object", 0, 1, {3, 4, 0}},
    {kObjectDistanceY, "Y Distance to Object", 0, 1, {3, 4, 0}},
    {kObjectDistanceZ, "Z Distance to Object", 0, 1, {3, 4, 0}},
    {kWeightMap, "Weight Map", -1, 1, {4, 4, 4}},
};

/// What an input measures against at one time: a position, or the direction in which a distant light shines.
struct Reference {
    Vec3d vector;
    bool isDirection = false;
};

Reference* MakeReference(void*, TextureLayer* layer, std::int32_t input, double time) {
    if (!layer || input < kIncidenceAngle || input > kObjectDistanceZ) return nullptr;
    // The camera distance alone measures against the render camera; the other inputs use the item
    // set on the layer.
    const QZItemID item = input == kCameraDistance ? RenderCameraAt(time) : services.textures->layerItem(layer);
    if (item == 0) return nullptr;

    if (input == kIncidenceAngle && services.lights && services.lights->type(item) == LightType::Distant) {
        return new Reference{HpbMatrix(ItemVector(*services.items, item, ItemParam::Rotation, time)).forward, true};
    }
    return new Reference{ItemVector(*services.items, item, ItemParam::WorldPosition, time)};
}

void FreeReference(Reference* reference) { delete reference; }

Vec3d Towards(const Reference& reference, Vec3d from) {
    if (reference.isDirection) return -reference.vector;
    const Vec3d direction = Normalized(reference.vector - from);
    // A zero direction is replaced by the X axis, so the caller has a unit vector to compare with
    // the normal.
    return direction == Vec3d{} ? Vec3d{1, 0, 0} : direction;
}

double WeightAt(TextureLayer* layer, const SpotRecord& spot) {
    const char* const name = services.textures->layerWeightMap(layer);
    if (OrEmpty(name).empty() || spot.item == 0) return 0;
    const MeshView view{services.objects, spot.item, MeshStage::Frozen};
    MeshInfo* const mesh = view.Get();
    MarrowVertexMap* const map = mesh ? mesh->findMap(mesh, VertexMapType::Weight, name) : nullptr;
    double sum = 0;
    // Unset corners and vertices without a value add nothing, and the sum is not rescaled: with
    // two corners weighted 0.5, one valued 1 and the other unmapped, the result is 0.5.
    for (int corner = 0; map && corner < 4; ++corner) {
        float value = 0;
        if (spot.vertices[corner] && mesh->mapValue(mesh, spot.vertices[corner], map, &value)) {
            sum += value * spot.weights[corner];
        }
    }
    return sum;
}

double EvaluateInput(TextureLayer* layer, std::int32_t input, const SpotRecord* spot, const Reference* reference) {
    if (!layer || !spot) return 0;
    const auto position = Vec3d::From(spot->worldPosition);
    const auto normal = Vec3d::From(spot->normal);
    // Without a reference, distances are taken from the world origin.
    const Vec3d away = reference ? position - reference->vector : position;
    switch (input) {
        // For a unit normal this is 0 along the spot's second axis, 1 at a right angle to it and 2
        // when opposed.
        case kSlope: return 1 - Dot(Normalized(Vec3d::From(spot->axes[1])), normal);
        // Proportional to the cosine, not to the angle: head-on gives 90, 60 degrees off gives 0.5
        // * 90 = 45, and grazing gives 0.
        case kIncidenceAngle: return reference ? Dot(Towards(*reference, position), normal) * 90 : 0;
        case kCameraDistance:
        case kObjectDistance: return Length(away);
        case kObjectDistanceX:
        case kObjectDistanceY:
        // For the Z distance the index is 7 - 5 = 2.
        case kObjectDistanceZ: return std::abs(away[input - kObjectDistanceX]);
        case kWeightMap: return WeightAt(layer, *spot);
        default: return 1;
    }
}

constexpr TextureCallbacks InstancerTextureContext{
    .evaluate = Callback<EvaluateInput>, .newTime = Callback<MakeReference>, .free = Callback<FreeReference>};

}  // namespace

Owned<TextureContext> MakeInstancerTextureContext() {
    const TextureFuncs* const textures = services.textures;
    if (!textures) return {};
    Owned<TextureContext> context{textures->createContext(InstancerTextureContext), textures->destroyContext};
    if (!context) return {};
    // The host gets the address of each row, which stays valid because kInputs has static storage.
    for (const TextureParameter& input : kInputs) textures->addContextParameter(context.Get(), &input);
    return context;
}

}  // namespace satchel::instancer
