/*
 * Writes a material record to a named surface of an object in the scene. ApplyMaterial finds or
 * creates the surface, then adds image layers, writes the plain channel values and last the
 * environment images with their settings. Each stage works directly on the host's surface, so an
 * early stop leaves the earlier stages in place.
 */
#include "matupdate/apply.h"

#include <string>
#include <variant>

#include "matupdate/channels.h"
#include "matupdate/services.h"
#include "support/checkpoint.h"
#include "support/text.h"

// All of this runs inside a checkpoint, so nothing here holds an object with a destructor.
namespace satchel::matupdate {
namespace {

// Two lookups are used: the first object is searched for a surface of that name, and a missing
// surface is created on the object that the second one finds. If the second finds none, the list
// from the first still serves. Null means that no list was found or the creation failed.
HostSurface* FindOrCreateSurface(const char* objectName, const char* name) {
    SurfaceList* list = nullptr;
    if (QZLayeredObject* object = QZSceneObjects::FindFileName(objectName, false)) list = object->Surfaces();
    for (std::int32_t i = 0, count = list ? SurfCount(list) : 0; i < count; ++i) {
        HostSurface* const surface = SurfByIndex(list, i);
        if (surface && OrEmpty(SurfName(surface)) == name) return surface;
    }
    if (QZLayeredObject* object = QZSceneObjects::Find(objectName)) list = object->Surfaces();
    return list ? SurfCreate(list, name, 0) : nullptr;
}

bool WriteLayer(const TextureFuncs& textures, HostTexture* texture, const TextureLayerRecord& record) {
    TextureLayer* const layer = texture ? textures.addLayer(texture, LayerType::Image) : nullptr;
    if (!layer) return false;
    for (const LayerParam& param : record.params) {
        // The host gets only an address, so the type held in the record has to be the one that the
        // tag calls for.
        std::visit([&](const auto& value) { textures.setLayerParam(layer, param.tag, &value); }, param.value);
    }
    return true;
}

bool WriteTextures(const TextureFuncs& textures, const MaterialRecord& material, HostSurface* surface) {
    for (std::int32_t index = 0; index < kTextureChannelCount; ++index) {
        if (material.layers[index].empty()) continue;
        const SurfaceChannel channel{index};
        // A channel without a texture is first switched to textured and then asked again. If it
        // still has none, WriteLayer fails on the null texture. A texture that exists is kept, and
        // the layers are added to it.
        if (!SurfChanTex(surface, channel)) SurfChanSetInt(surface, channel, kChannelTextured, true);
        HostTexture* const texture = SurfChanTex(surface, channel);
        for (const auto& layer : material.layers[index]) {
            if (layer->Image() && !WriteLayer(textures, texture, *layer.Get())) return false;
        }
    }
    return true;
}

void WriteValue(const MaterialRecord& material, HostSurface* surface, SurfaceChannel channel) {
    const ChannelValue& value = material.values.at(channel);
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        SurfChanSetInt(surface, channel, *integer, true);
    } else if (const auto* color = std::get_if<Triple>(&value)) {
        SurfChanSetFlt(surface, channel, color->data(), true, true);
    } else {
        SurfChanSetFlt(surface, channel, &std::get<double>(value), true, true);
    }
}

void WriteValues(const MaterialRecord& material, HostSurface* surface) {
    const bool smoothing = std::get<double>(material.values.at(SurfaceChannel::SmoothingAngle)) != 0;
    for (const MaterialChannel& channel : kChannels) {
        // An angle of 0 is not written, so the surface keeps the smoothing it had.
        if (channel.id == SurfaceChannel::SmoothingAngle && !smoothing) continue;
        WriteValue(material, surface, channel.id);
        SurfSyncStandardMaterialChannel(surface, channel.id);
    }
}

void WriteEnvironments(const ImageList& images, const MaterialRecord& material, HostSurface* surface) {
    for (const EnvironmentChannel& environment : kEnvironments) {
        const std::string& path = material.imagePaths.at(environment.id);
        ListedImage* const image = path.empty() ? nullptr : images.load(path.c_str());
        st_ClipObject* const clip = image ? QZImageClipID(image) : nullptr;
        // Without a path, or when the image does not load, the settings are skipped along with the
        // image and the surface keeps its own.
        if (!clip) continue;
        for (const MaterialChannel& setting : environment.settings) WriteValue(material, surface, setting.id);
        SurfChanSetImg(surface, environment.id, clip);
        for (const MaterialChannel& setting : environment.settings) {
            SurfSyncStandardMaterialChannel(surface, setting.id);
        }
        SurfSyncStandardMaterialChannel(surface, environment.id);
    }
}

}  // namespace

void ApplyMaterial(const MaterialRecord& material, const char* object, const char* surface) {
    InCheckpoint([&] {
        HostSurface* const target = FindOrCreateSurface(object, surface);
        if (!target) return;
        // A layer that cannot be added ends the whole write, before any plain value is touched.
        if (services.textures && !WriteTextures(*services.textures, material, target)) return;
        WriteValues(material, target);
        if (services.images) WriteEnvironments(*services.images, material, target);
    });
}

}  // namespace satchel::matupdate
