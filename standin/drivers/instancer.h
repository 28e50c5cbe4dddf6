#pragma once

#include <memory>
#include <vector>

#include "host/instancing.h"
#include "standin/core/geometry.h"
#include "standin/drivers/handlers.h"

namespace standin {

struct Instance {
    struct Sample {
        /// Where a point of the item's mesh shows.
        Vec PointToWorld(Vec point) const { return point * axes + position; }
        friend bool operator==(const Sample&, const Sample&) = default;

        double time = 0;
        Vec position;
        Matrix axes = kIdentity;  ///< Scale included.
    };

    friend bool operator==(const Instance&, const Instance&) = default;

    std::uint32_t id = 0;
    QZItemID item = 0;
    std::vector<Sample> samples;
    std::uint32_t color = 0;
    std::int32_t drawMode = 0;
};

/// An instancer on an item, and the instances that it has made.
class Instancer : public Handler<InstancerHandler> {
public:
    Instancer(std::string name, QZItemID item);
    ~Instancer();

    /// Goes to the time and has the instances brought up to date.
    void Evaluate(double time = 0, BuildMode mode = BuildMode::Display);
    /// Lets the host run out of memory beyond that many instances. At first it has room for two million.
    void LimitInstances(std::size_t most);
    /// By ID.
    std::vector<Instance> Instances() const;
    /// How many instances have ever been created.
    std::size_t Creations() const;

private:
    std::unique_ptr<InstanceOwner> owner_;
};

}  // namespace standin
