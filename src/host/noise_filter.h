#pragma once

#include "host/blocks.h"
#include "host/images.h"

/// The names of buffers and images get "_L" or "_R" appended for an eye. Any other value counts as `None`.
enum class StereoEye : std::int32_t { None = 0, Left = 1, Right = 2 };

/// Set the time and the eye first, then store that eye's guides, then filter its images. [main thread]
struct QZNoisefilterSettingsFuncs {
    /// The buffers that guide the filter.
    static constexpr const char* kNormals = "Normals";
    static constexpr const char* kWorldPosition = "World_Position";

    void (*setTime)(double time);
    /// Keeps a copy, in place of an earlier one of that name and eye.
    void (*storeBuffer)(const char* name, HostImage*);
    void (*setEye)(StereoEye);
    void (*loadSettings)(const HostLoadState*);
    void (*saveSettings)(const HostSaveState*);
};
static_assert(sizeof(QZNoisefilterSettingsFuncs) == Slot(5));

/// The Global through which an image filter reduces the noise of a render. [main thread]
struct QZNoisefilterFuncs {
    static constexpr const char* kName = "QZNoisefilter";
    /// The image that the preview shows first.
    static constexpr const char* kFinalRender = "Final_Render";

    const QZNoisefilterSettingsFuncs* (*settings)();
    void (*openPanel)();
    /// Filters in place, and keeps the unfiltered image for the preview. After a cancel it does nothing until
    /// `resetService`.
    void (*filterImage)(const char* name, HostImage*);
    /// Filters the rectangle, both corners included, as an image of its own.
    void (*filterRegion)(const char* name, HostImage*, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                         std::int32_t y1);
    /// Closes the panel and forgets all buffers and images.
    void (*resetService)();
    /// For when the images of a render have been filtered.
    void (*preparePreview)();
    /// Also returns the settings to their defaults.
    void (*recreateService)();
};
static_assert(sizeof(QZNoisefilterFuncs) == Slot(7));
