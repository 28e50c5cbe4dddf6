#pragma once

#include <atomic>
#include <span>
#include <vector>

#include "host/object_mesh.h"
#include "host/threads.h"

struct ObjectPolygon {
    std::span<const std::uint32_t> Vertices() const { return {vertices, vertexCount}; }

    HostSurface* surface;
    const std::uint32_t* vertices;
    std::uint16_t vertexCount;
};

/// From object space to the world, evenly spaced over the blur interval. Points are rows, and row 3 translates.
struct MotionTransforms {
    std::uint32_t count;
    const double (*matrices)[4][4];
};

/// The normal of each polygon. Whoever first needs them fills them in, under `section`.
struct PointVectorCache {
    std::vector<QZVector> vectors;
    std::atomic<bool> valid = false;
    std::atomic<bool> edited = false;  ///< Whether the mesh was edited when they were made.
    MT_CriticalSection section;
};

/// [any thread]
struct Generator_p_fn {
    /// Writes the polygons' normals, in object space, into a vector that has room for them.
    static void fill(const QZObjectMesh&, std::vector<QZVector>&);
};

/// An object at the current time. [any thread]
struct HostObject {
    /// The mesh has been subdivided or otherwise derived from its base mesh, and so owns its elements.
    bool IsEdited() const { return editFlag != 0 && polygonCount != basePolygonCount; }

    /// Null for an element that no mesh owns.
    QZMesh* OwnerOfPoint(std::uint32_t point) const {
        if (IsEdited()) return point < pointCount ? ownMesh : nullptr;
        return point < basePointCount ? baseMesh : nullptr;
    }
    QZMesh* OwnerOfPolygon(std::uint32_t polygon) const {
        if (polygon >= polygonCount + extraPolygonCount) return nullptr;
        if (IsEdited()) return ownMesh;
        return polygon < basePolygonCount || polygon >= polygonCount ? baseMesh : nullptr;
    }

    QZItemID item;
    const QZObjectMesh* mesh;  ///< Null for an object without points, whose counts are 0.
    QZMesh* ownMesh;
    QZMesh* baseMesh;
    const double (*endPositions)[3];  ///< In the world at the end of the blur interval. May be null.
    const MotionTransforms* motion;   ///< May be null.
    const ObjectPolygon* polygons;    ///< The extra ones follow the others.
    std::uint32_t pointCount;
    std::uint32_t basePointCount;
    std::uint32_t polygonCount;
    std::uint32_t basePolygonCount;
    std::uint32_t extraPolygonCount;
    std::uint8_t editFlag;
    PointVectorCache* normals;
};

/// [main thread]
struct ObjectRecords {
    static constexpr const char* kName = "QZ Object ID";

    /// Null for an item that is no object. The record belongs to the scene.
    const HostObject* (*record)(QZItemID);
};
