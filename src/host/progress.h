#pragma once

#include "host/types.h"

struct ProgressMonitor;

/// A window with a progress bar. [main thread]
struct MonitorFuncs {
    static constexpr const char* kName = "QZLMonFuncs";

    /// Null on failure.
    ProgressMonitor* (*create)();
    void (*setup)(ProgressMonitor*, const char* title, std::uint32_t flags, const char* logFile);
    void (*init)(ProgressMonitor*, std::int32_t total, const char* text);
    /// Answers something other than 0 when the user asks to cancel.
    std::int32_t (*step)(ProgressMonitor*, std::int32_t count, const char* text);
    void (*destroy)(ProgressMonitor*);
};

enum class ProgressCode : std::int32_t {
    Begin = 0x8030,     ///< The text names a stage of the render.
    Fraction = 0x8031,  ///< The text is a number from 0 to 1.
    End = 0x8032,
};

/// The progress display of a render.
struct RenderProgress {
    static constexpr const char* kName = "QZRenderProgress";

    /// Answers a fraction with something other than 0 when the user asks to cancel. [main thread]
    using Function = std::int32_t(const char* text, ProgressCode);
};
