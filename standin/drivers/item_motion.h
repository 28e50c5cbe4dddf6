#pragma once

#include "host/item_motion.h"
#include "standin/drivers/handlers.h"
#include "standin/scene/scene.h"

namespace standin {

/// A motion handler on an item. It starts from the item's keys, and reads them whatever it has set.
class ItemMotion : public Handler<ItemMotionHandler> {
public:
    ItemMotion(std::string name, QZItemID item) : Handler{std::move(name), item}, moved_{item} {}

    /// What the handler makes of the item's pose. Also makes `time` the scene's current time.
    Pose Evaluate(double time) const;
    /// Evaluates, and has the item hold that pose at all times until it is moved again. Questions about the item thus
    /// never run the handler, which may itself be asking them.
    void Move(double time) const;

private:
    QZItemID moved_;
};

}  // namespace standin
