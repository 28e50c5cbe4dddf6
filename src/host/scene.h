#pragma once

#include "host/types.h"

/// Look it up again after anything that may have changed the scene. [any thread]
struct SceneInfo {
    static constexpr const char* kName = "QZ Scene Info 11";

    const char* name;
    const char* fileName;  ///< Null while the scene has never been saved.
    std::int32_t firstFrame;
    std::int32_t lastFrame;
    std::int32_t frameStep;
    double framesPerSecond;
    std::int32_t limitedRegion[4];
    QZItemID (*renderCamera)(double time);
    Reserved<6> unused8;
    std::int32_t threadCount;
    Reserved<1> unused15;
    const char* outputName;  ///< What rendered images are called; may be empty.
    Reserved<4> unused17;
    std::int32_t loading;  ///< Not 0 while the scene is incomplete.
};
static_assert(offsetof(SceneInfo, threadCount) == Slot(14));
static_assert(offsetof(SceneInfo, outputName) == Slot(16));
static_assert(offsetof(SceneInfo, loading) == Slot(21));

/// The time being shown or rendered. Look it up at each use. [any thread]
struct TimeInfo {
    static constexpr const char* kName = "QZ Time Info";

    double time;
    std::int32_t frame;
};

/// Look it up at each use. [main thread]
struct InterfaceInfo {
    static constexpr const char* kName = "QZ Interface Info 7";

    const QZItemID* selectedItems;  ///< Ends with 0.
};

/// [main thread]
struct CommandInterface {
    static constexpr const char* kName = "QZ Command Interface";

    /// Runs one command line. Answers 0 when the command failed.
    using Function = std::int32_t(const char* line);
};
