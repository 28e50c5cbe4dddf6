#pragma once

#include <optional>
#include <vector>

#include "host/tracer.h"
#include "standin/core/geometry.h"

namespace standin {

/// Traces the faces of the scene's objects as they stood when it was made, by trying them all. Like most renderers, it
/// holds a ray's origin in single precision.
class Tracer {
public:
    /// What the record of a hit tells besides its item, place and distance: some renderers leave the polygon out.
    enum class Hits { WithPolygon, WithoutPolygon };

    explicit Tracer(Hits hits = Hits::WithPolygon);
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;

    /// For `NodeAccess::trace`.
    const TraceContext* Context() const { return &context_; }

    /// The spot that a ray reaches. [any thread]
    std::optional<NodeAccess> Trace(Vec origin, Vec direction) const;

private:
    struct Face {
        QZItemID item;
        QZPol* polygon;
        Vec normal;
        std::vector<Vec> corners;

        bool Encloses(Vec point) const;
    };
    struct Ray;

    static const TracerFuncs kFuncs;

    Hits hits_;
    std::vector<Face> faces_;
    TraceContext context_{&kFuncs, this};
};

}  // namespace standin
