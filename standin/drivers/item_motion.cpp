/*
 * Evaluates a motion handler for an item and collects the pose it sets. `Evaluate` publishes its
 * state in `current` for the length of the handler's call, where `GetParam` and `SetParam` find
 * it; `Move` stores the outcome as the item's modifier.
 */
#include "standin/drivers/item_motion.h"

#include <utility>

#include "standin/core/ledger.h"

namespace standin {
namespace {

struct Evaluation {
    const Item& item;
    Pose result;
};

/// The functions of the access record take no context.
Evaluation* current = nullptr;

Pose KeyedPose(const Item& item, double time) {
    return {item.position.At(time), item.rotation.At(time), item.scaling.At(time)};
}

/// Null, and a violation, when the handler may not ask for that now.
Vec Pose::*FieldOf(ItemParam param) {
    if (current && param == ItemParam::Position) return &Pose::position;
    if (current && param == ItemParam::Rotation) return &Pose::rotation;
    if (current && param == ItemParam::Scaling) return &Pose::scaling;
    Violation("a motion handler reached for a parameter that it has not");
    return nullptr;
}

void GetParam(ItemParam param, double time, double out[3]) {
    if (const auto field = FieldOf(param)) (KeyedPose(current->item, time).*field).Store(out);
}

void SetParam(ItemParam param, const double value[3]) {
    if (const auto field = FieldOf(param)) current->result.*field = Vec::From(value);
}

}  // namespace

Pose ItemMotion::Evaluate(double time) const {
    SetTime(time);
    const Item& item = *FindItem(moved_);
    // Starts from the keys, so a parameter that the handler leaves alone keeps its keyed value.
    Evaluation evaluation{item, KeyedPose(item, time)};
    const ItemMotionAccess access{moved_, CurrentTime().frame, time, GetParam, SetParam};
    // The previous value is kept so that an evaluation started from within a handler gives the
    // outer one its state back.
    Evaluation* const outer = std::exchange(current, &evaluation);
    Slots().evaluate(Get(), &access);
    current = outer;
    return evaluation.result;
}

void ItemMotion::Move(double time) const {
    Item& item = *FindItem(moved_);
    // Clears the pose held since an earlier move before the handler runs, so that its questions
    // about the item do not meet it.
    item.modifier = nullptr;
    item.modifier = [held = Evaluate(time)](double, Pose& pose) { pose = held; };
}

}  // namespace standin
