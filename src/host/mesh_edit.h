#pragma once

#include "host/mesh.h"
#include "host/plugin.h"

/// What an edit tells of a point or a polygon lasts until its next operation.
struct EditPoint {
    double position[3];
};

struct EditPolygon {
    QZPol* polygon;
    std::int32_t pointCount;
    QZPnt* const* points;
    PolygonType type;
};

/// A scan stops at the first result that is not 0, and answers it.
using EditScanFunc = std::int32_t (*)(void* data, const EditPolygon*);

enum class EditLayers : std::int32_t { Foreground = 1 };

/// One step of changes to the current mesh. Its questions need not see its own changes, and the handles of points last
/// only until it ends. [main thread]
struct MeshEdit {
    void* state;  ///< The first argument of every operation.
    /// Both numbers are 0 to keep the changes.
    void (*end)(void* state, std::int32_t error, std::int32_t selection);
    std::int32_t (*scanPolygons)(void* state, EditScanFunc, void* data, EditLayers);
    const EditPoint* (*pointInfo)(void* state, QZPnt*);
    const EditPolygon* (*polygonInfo)(void* state, QZPol*);
    /// Null on failure.
    QZPnt* (*addPoint)(void* state, const double position[3]);
    void (*removePoint)(void* state, QZPnt*);
    void (*movePoint)(void* state, QZPnt*, const double position[3]);
    void (*setPolygonPoints)(void* state, QZPol*, std::int32_t count, QZPnt* const* points);
    /// Null when the polygon has no such tag.
    const char* (*polygonTag)(void* state, QZPol*, PolygonTag);
    void (*setPolygonTag)(void* state, QZPol*, PolygonTag, const char* text);
};
