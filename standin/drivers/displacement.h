#pragma once

#include "host/displacement.h"
#include "standin/drivers/handlers.h"

namespace standin {

/// A displacement of one object.
class Displacement : public Handler<DisplacementHandler> {
public:
    Displacement(std::string name, QZItemID object) : Handler{std::move(name), object} {}

    /// Fills the `Mesh::deformed` of the object from its undeformed points, as they are displaced at that time, and
    /// announces the change. On the render threads, if the handler allows that.
    void Deform(QZItemID object, double time);
};

}  // namespace standin
