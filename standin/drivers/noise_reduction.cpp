/*
 * Passes guides, pictures, settings and the panel request to the noise-filter service, which is
 * looked up once at construction and kept by reference.
 */
#include "standin/drivers/noise_reduction.h"

#include <stdexcept>

#include "standin/core/services.h"
#include "standin/render/images.h"
#include "standin/scene/scene.h"

namespace standin {
namespace {

const QZNoisefilterFuncs& FindFuncs() {
    const auto* const funcs = FindService<QZNoisefilterFuncs>();
    if (!funcs) throw std::runtime_error{"No plug-in reduces noise"};
    return *funcs;
}

}  // namespace

NoiseReduction::NoiseReduction() : funcs_{FindFuncs()} {}

void NoiseReduction::Guide(const Picture& normals, const Picture& positions, StereoEye eye) const {
    const QZNoisefilterSettingsFuncs& settings = SettingsFuncs();
    settings.setTime(CurrentTime().time);
    settings.setEye(eye);
    // Both guides are stored as RGB images, after the time and eye they belong to.
    settings.storeBuffer(QZNoisefilterSettingsFuncs::kNormals, &MakeImage(normals, PixelType::RGB));
    settings.storeBuffer(QZNoisefilterSettingsFuncs::kWorldPosition, &MakeImage(positions, PixelType::RGB));
}

Picture NoiseReduction::Filter(const Picture& picture, const char* name) const {
    Image& image = MakeImage(picture);
    funcs_.filterImage(name, &image);
    // The service filters the image in place. `image` is a reference, so without the move the
    // picture would be copied out.
    return std::move(image.picture);
}

HostPanel& NoiseReduction::OpenPanel() const {
    funcs_.preparePreview();
    funcs_.openPanel();
    return OpenedPanel();
}

SavedData NoiseReduction::Save() const {
    const SaveChannel channel;
    SettingsFuncs().saveSettings(&channel.State());
    // The result is read from the channel only after the service has been given its state to write
    // to.
    return channel.Result();
}

void NoiseReduction::Load(const Bytes& data) const {
    const LoadChannel channel{data};
    SettingsFuncs().loadSettings(&channel.State());
}

}  // namespace standin
