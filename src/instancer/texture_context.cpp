#include "instancer/texture_context.h"

#include "instancer/rotation.h"
#include "instancer/services.h"
#include "support/callback.h"
#include "support/items.h"
#include "support/mesh_view.h"

namespace satchel::instancer {
namespace {

enum Input : std::int32_t {
    Slope = 1,
    IncidenceAngle,
    CameraDistance,
    ObjectDistance,
    ObjectDistanceX,
    ObjectDistanceY,
    ObjectDistanceZ,
    WeightMap,
};

constexpr TextureParameter kInputs[] = {
    {Slope, "Slope", 0, 1, {2, 12, -1}},
    {IncidenceAngle, "Incidence Angle", 0, 90, {2, 12, -1}},
    {CameraDistance, "Distance to Camera", 0, 1, {3, 4, -1}},
    {ObjectDistance, "Distance to Object", 0, 1, {3, 4, 0}},
    {ObjectDistanceX, "X Distance to Object", 0, 1, {3, 4, 0}},
    {ObjectDistanceY, "Y Distance to Object", 0, 1, {3, 4, 0}},
    {ObjectDistanceZ, "Z Distance to Object", 0, 1, {3, 4, 0}},
    {WeightMap, "Weight Map", -1, 1, {4, 4, 4}},
};

/// What an input measures against at one time: a position, or the direction in which a distant light shines.
struct Reference {
    Vec3d vector;
    bool isDirection = false;
};

Reference* MakeReference(void*, TextureLayer* layer, std::int32_t input, double time) {
    if (!layer || input < IncidenceAngle || input > ObjectDistanceZ) return nullptr;
    const QZItemID item = input == CameraDistance ? RenderCameraAt(time) : services.textures->layerItem(layer);
    if (item == 0) return nullptr;

    if (input == IncidenceAngle && services.lights && services.lights->type(item) == LightType::Distant) {
        return new Reference{HpbMatrix(ItemVector(*services.items, item, ItemParam::Rotation, time)).forward, true};
    }
    return new Reference{ItemVector(*services.items, item, ItemParam::WorldPosition, time)};
}

void FreeReference(Reference* reference) { delete reference; }

Vec3d Towards(const Reference& reference, Vec3d from) {
    if (reference.isDirection) return -reference.vector;
    const Vec3d direction = Normalized(reference.vector - from);
    return direction == Vec3d{} ? Vec3d{1, 0, 0} : direction;
}

double WeightAt(TextureLayer* layer, const SpotRecord& spot) {
    const char* const name = services.textures->layerWeightMap(layer);
    if (OrEmpty(name).empty() || spot.item == 0) return 0;
    const MeshView view{services.objects, spot.item, MeshStage::Frozen};
    MeshInfo* const mesh = view.Get();
    MarrowVertexMap* const map = mesh ? mesh->findMap(mesh, VertexMapType::Weight, name) : nullptr;
    double sum = 0;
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
    const Vec3d away = reference ? position - reference->vector : position;
    switch (input) {
        case Slope: return 1 - Dot(Normalized(Vec3d::From(spot->axes[1])), normal);
        case IncidenceAngle: return reference ? Dot(Towards(*reference, position), normal) * 90 : 0;
        case CameraDistance:
        case ObjectDistance: return Length(away);
        case ObjectDistanceX:
        case ObjectDistanceY:
        case ObjectDistanceZ: return std::abs(away[input - ObjectDistanceX]);
        case WeightMap: return WeightAt(layer, *spot);
        default: return 1;
    }
}

}  // namespace

Owned<TextureContext> MakeInstancerTextureContext() {
    const TextureFuncs* const textures = services.textures;
    if (!textures) return {};
    Owned<TextureContext> context{
        textures->createContext({Callback<EvaluateInput>, Callback<MakeReference>, Callback<FreeReference>}),
        textures->destroyContext};
    if (!context) return {};
    for (const TextureParameter& input : kInputs) textures->addContextParameter(context.Get(), &input);
    return context;
}

}  // namespace satchel::instancer
