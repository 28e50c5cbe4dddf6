#pragma once

#include "host/types.h"

struct SpatialQueryClient;

struct SpatialQueryHit {
    std::uint64_t polygon;     ///< The host's `QZPol*`.
    double point[3];           ///< In world space.
    double distance;           ///< From the ray's origin in world units, whatever the length of its direction.
    void* meshObject;          ///< Always null.
    std::uint32_t corners[3];  ///< The triangle that was hit, as places in the polygon's list of vertices.
    float weights[3];          ///< Of those corners.
};
static_assert(offsetof(SpatialQueryHit, meshObject) == 40);
static_assert(sizeof(SpatialQueryHit) == 72);

/// Ray casts against single objects: a Global that this module offers to every plug-in. From the scene's teardown until
/// the next scene event or lookup, all operations do nothing and answer 0. [any thread, one call at a time being
/// served]
struct QZSpatialQueryFuncs {
    static constexpr const char* kName = "QZSpatialQueryService 2";
    static constexpr const char* kFirstName = "QZSpatialQueryService";

    SpatialQueryClient* (*createHandle)();
    /// Accepts null.
    void (*destroyHandle)(SpatialQueryClient*);
    /// Answers 1 and fills `hit` with the nearest hit on either side of a polygon, or answers 0 and leaves it alone.
    std::int32_t (*castRay)(SpatialQueryClient*, QZItemID, const double origin[3], const double direction[3],
                            SpatialQueryHit* hit);
    /// Reads the object's mesh now, if it has changed.
    void (*updateItem)(QZItemID);
    /// Drops the object's mesh and transform.
    void (*forgetItem)(QZItemID);
    /// At least as many as `listItems` writes.
    std::uint32_t (*countItems)();
    /// Writes the objects that were cast against or that a scene event announced, without a terminator.
    void (*listItems)(QZItemID* out);
    /// The service follows the deformation of an object while it has been acquired more often than released.
    void (*acquireItem)(QZItemID);
    void (*releaseItem)(QZItemID);
    void* end;  ///< Null.
};
static_assert(offsetof(QZSpatialQueryFuncs, end) == Slot(9));
