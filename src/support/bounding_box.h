#pragma once

#include "host/mesh.h"

namespace satchel {

/// The box around the undeformed polygons of an object, as minimum and maximum of x, of y and of z. Without polygons it
/// is inside out. Answers false and writes nothing when the item has no mesh or `objects` is null.
bool ObjectBoundingBox(const ObjectInfo* objects, QZItemID item, double out[6]);

}  // namespace satchel
