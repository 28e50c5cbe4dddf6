#pragma once

#include "host/items.h"
#include "host/plugin.h"

/// The motion of one item at one time. Its functions serve only during the evaluation that was given it.
struct ItemMotionAccess {
    QZItemID item;
    std::int32_t frame;
    double time;
    void (*getParam)(ItemParam, double time, double out[3]);
    /// Takes `Position`, `Rotation` or `Scaling`.
    void (*setParam)(ItemParam, const double value[3]);
};

/// An instance's context is its item.
struct ItemMotionHandler {
    static constexpr const char* kClass = "ItemMotionHandler";
    static constexpr const char* kInterfaceClass = "ItemMotionInterface";
    static constexpr std::int32_t kVersion = 5;
    /// Asks to be evaluated after inverse kinematics.
    static constexpr std::uint32_t kAfterIK = 1;

    HandlerRecord handler;
    /// [main thread]
    void (*evaluate)(void* instance, const ItemMotionAccess*);
    std::uint32_t (*flags)(void* instance);
};
