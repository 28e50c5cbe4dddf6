#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/noise_filter.h"
#include "noisefilter/preview.h"
#include "noisefilter/progress.h"
#include "noisefilter/rgba_image.h"
#include "noisefilter/settings.h"
#include "noisefilter/weights.h"
#include "support/lists.h"
#include "support/services.h"

namespace satchel::noisefilter {

class NoisePanel;

/// What stands behind the Global. [main thread]
class NoiseFilterService {
public:
    explicit NoiseFilterService(HostGlobalFunc lookup);
    ~NoiseFilterService();

    void SetTime(double time) { time_ = time; }
    void SetEye(StereoEye eye) { eye_ = eye; }
    void StoreBuffer(const char* name, HostImage* image);
    void LoadSettings(const HostLoadState* channel) { settings.Load(*channel); }
    void SaveSettings(const HostSaveState* channel) const { settings.Save(*channel); }

    void OpenPanel();
    void FilterImage(const char* name, HostImage* image);
    void FilterRegion(const char* name, HostImage* image, int x0, int y0, int x1, int y1);
    void Reset();
    void PreparePreview();

    int CaptureCount() const { return CountOf(captures_); }
    /// Null when there is none at that place.
    const NamedImage* Capture(int index) const;
    /// The place of the capture that the preview shows. Without one, one less than the number of final renders, or 0.
    int ShownCapture() const;

    /// These filter the preview's image again, even after a cancel, and answer whether they got to the end. Until they
    /// do, the preview stays as it was.
    bool ShowCapture(const NamedImage& capture);
    /// Needs a capture in the preview.
    bool ApplyEditedSettings();

    NoiseSettings settings;
    bool dirty = true;  ///< The settings were edited since the preview was filtered.
    Preview preview;

private:
    using NamedBufferMap = std::map<std::string, RGBAImage>;

    NoiseFilterService(const RasterServices* rasters, const ColorSpaceFuncs* colorSpaces);

    /// One less than the number of final renders among the captures, or 0.
    int LastFinalRender() const;
    const RGBAImage* Guide(const char* name, std::int32_t guideSwitch, StereoEye eye) const;
    KernelSettings CurrentKernel(StereoEye eye) const;
    bool Denoise(const char* name, RGBAImage& image, StereoEye eye);
    /// As the render did: in linear light, with the guides of its eye. `filtered` is only written when that ends.
    bool Filter(const NamedImage& capture, RGBAImage& filtered);
    void Keep(const NamedImage& capture, RGBAImage filtered);
    bool FilterPreview(const NamedImage& capture);
    /// Answers whether there is a final render, which then comes first.
    bool OrderCaptures();

    const RasterServices* rasters_;
    const ColorSpaceFuncs* colorSpaces_;
    ServicePtr<RenderProgress> renderProgress_ = nullptr;

    double time_ = 0;
    StereoEye eye_ = StereoEye::None;
    NamedBufferMap buffers_;
    /// Each on the heap, so that the preview's pointer to one outlasts growth and sorting.
    std::vector<std::unique_ptr<const NamedImage>> captures_;
    /// One cancel holds for the rest of a render.
    bool aborted_ = false;
    DenoiseProgressMode progressMode_ = DenoiseProgressMode::Monitor;
    std::unique_ptr<NoisePanel> panel_;
};

}  // namespace satchel::noisefilter
