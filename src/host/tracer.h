#pragma once

#include "host/nodes.h"

/// Where a ray ended.
struct HostTraceResult {
    static constexpr double kNoHit = -1;

    double point[3];
    double distance;
    QZItemID item;
};

/// Its maker fills it before tracing.
struct TracerRay {
    /// Any object stops the ray, and the hit is not shaded.
    static constexpr std::uint32_t kGeometryOnly = 0x48000000;

    double origin[3];
    double originFootprint[6];
    double direction[3];
    double directionFootprint[6];
    double weights[3];
    std::uint32_t flags;
};

/// [any thread]
struct TracerFuncs {
    /// The `rayDistance` of a ray that left the scene: the largest float.
    static constexpr double kEscaped = 3.4028234663852886e38;

    Reserved<1> unused0;
    /// Null on failure. `result` must outlive the ray.
    TracerRay* (*makeRay)(void* data, const double origin[3], const double direction[3], HostTraceResult* result);
    void (*releaseRay)(TracerRay*);
    Reserved<6> unused3;
    /// The spot that the ray reaches, which lasts as long as the ray, or null.
    const NodeAccess* (*trace)(TracerRay*);
};
static_assert(offsetof(TracerFuncs, makeRay) == Slot(1));
static_assert(offsetof(TracerFuncs, trace) == Slot(9));

/// The renderer's own ray tracer, which sees the whole scene.
struct TraceContext {
    const TracerFuncs* funcs;  ///< May be null.
    void* data;
};
