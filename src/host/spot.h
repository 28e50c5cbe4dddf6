#pragma once

#include "host/types.h"

struct HostInstance;
struct QZPnt;
struct QZPol;

/// The place at which a textured parameter is evaluated. Whatever its user does not know stays zero.
struct SpotRecord {
    double objectPosition[3];
    double worldPosition[3];
    double geometricNormal[3];
    double normal[3];
    double size;
    double axes[3][3];  ///< Item parameters 9 to 11; the second is the reference axis of slopes.
    double scaling[3];
    double cameraPosition[3];
    double elementIndex;  ///< -1 for none.
    std::int32_t index;
    QZItemID item;
    void* mesh;
    void* surface;
    QZPnt* vertices[4];
    float weights[4];
    QZPol* polygon;
    HostInstance* instance;
};
