#pragma once

#include <optional>
#include <vector>

#include "host/object_record.h"
#include "standin/core/geometry.h"

namespace standin {

/// What an object's record tells beyond the mesh. The record itself follows the mesh whenever it is asked for.
struct ObjectDetails {
    std::vector<Vec> endPositions{};                 ///< In the world at the end of the blur interval, or none.
    std::optional<std::vector<Placement>> motion{};  ///< Across the blur interval.
    /// Marks the mesh as edited, with that many of its last polygons as extra ones.
    std::uint32_t extraPolygons = 0;
};

/// They hold until the object gets another mesh.
void SetObjectDetails(QZItemID object, ObjectDetails details);

}  // namespace standin
