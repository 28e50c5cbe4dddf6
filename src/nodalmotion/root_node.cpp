/*
 * Passes an item's motion through its node graph. `Drive` evaluates the root's inputs and writes
 * the results back as position, rotation and scale. Nodes that need the motion as it was ask for
 * the root's outputs, and `NodalMotionOutputs` finds that motion again through the access record
 * that `Drive` handed to the evaluation. Both tables depend on their order: `kInputs` runs
 * parallel to `inputs_`, and `kOutputs` is indexed by output number.
 */
#include "nodalmotion/root_node.h"

#include <algorithm>

#include "nodalmotion/services.h"

namespace satchel::nodalmotion {
namespace {

/// Marks an access record whose `makerData` is an `ItemMotionAccess`.
constexpr std::uint32_t kMotionTag = FourCC("NMOT");

using Triple = std::array<double, 3>;

Triple ParamOf(const ItemMotionAccess& motion, ItemParam param) {
    // Starts from zeros, so the result is defined even where the host writes nothing.
    Triple value{};
    motion.getParam(param, motion.time, value.data());
    return value;
}

template <ItemParam Param>
void SetFromParam(const ItemMotionAccess& motion, NodeValue* value) {
    services.outputs->setValue(value, ParamOf(motion, Param).data());
}

template <auto Field>
void SetFromField(const ItemMotionAccess& motion, NodeValue* value) {
    // Passes the field's address without converting it, so the field's own type has to suit the
    // `NodeType` in its row of `kOutputs`.
    services.outputs->setValue(value, &(motion.*Field));
}

struct Input {
    const char* name;
    ItemParam param;
};

constexpr Input kInputs[] = {
    {"Position", ItemParam::Position},
    {"Rotation", ItemParam::Rotation},
    {"Scale", ItemParam::Scaling},
};

struct Output {
    const char* name;
    NodeType type;
    void (*set)(const ItemMotionAccess&, NodeValue*);
};

// A row's place is its output number less one, so a row inserted in the middle would renumber
// those after it.
constexpr Output kOutputs[] = {
    {"Item Position", NodeType::Vector, SetFromParam<ItemParam::Position>},
    // Relative to the parent too, whatever its name says. Stored graphs rely on that.
    {"World Position", NodeType::Vector, SetFromParam<ItemParam::Position>},
    {"Frame", NodeType::Integer, SetFromField<&ItemMotionAccess::frame>},
    {"Time", NodeType::Scalar, SetFromField<&ItemMotionAccess::time>},
    {"Item Rotation", NodeType::Vector, SetFromParam<ItemParam::Rotation>},
    {"Item Scale", NodeType::Vector, SetFromParam<ItemParam::Scaling>},
};

NodeAccess AccessAt(QZItemID item, const ItemMotionAccess& motion, const Triple& position) {
    NodeAccess access{.makerData = &motion, .item = item, .tag = kMotionTag};
    // Makes both matrices identities, which lets the same triple serve as world and as object
    // position.
    for (std::size_t i = 0; i < 4; ++i) access.toWorld[i][i] = access.fromWorld[i][i] = 1;
    std::ranges::copy(position, access.worldPosition);
    std::ranges::copy(position, access.objectPosition);
    return access;
}

}  // namespace

RootNode::RootNode(NodeGraph& graph) {
    static_assert(std::size(kInputs) == std::tuple_size_v<decltype(inputs_)>);
    // Index i must mean the same parameter here and in `Drive`, which pairs `inputs_[i]` with
    // `kInputs[i]` again.
    for (std::size_t i = 0; i < inputs_.size(); ++i) inputs_[i] = graph.AddInput(NodeType::Vector, kInputs[i].name);
    for (const Output& output : kOutputs) graph.AddOutput(output.type, output.name);
}

void RootNode::Drive(QZItemID item, const ItemMotionAccess& motion) const {
    // Read before the loop sets anything, so the access record shows the original position to
    // every input, even after the new position has been set.
    const Triple position = ParamOf(motion, ItemParam::Position);
    const NodeAccess access = AccessAt(item, motion, position);
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        const ItemParam param = kInputs[i].param;
        // Filled with the present parameter first. If the evaluation writes nothing, `setParam`
        // just puts the same value back.
        Triple value = param == ItemParam::Position ? position : ParamOf(motion, param);
        services.inputs->evaluate(inputs_[i], &access, value.data());
        motion.setParam(param, value.data());
    }
}

void NodalMotionOutputs(NodeEditor*, const NodeAccess* access, NodeOutput* output, NodeValue* value) {
    // The tag has to match before `makerData` may be cast, since other access records can carry
    // something else there.
    if (access->tag != kMotionTag) return;
    const std::int32_t number = services.outputs->number(output);
    // Numbers count from 1: with six rows, 1 to 6 select a row, while 0 and 7 set nothing.
    if (number < 1 || number > std::ssize(kOutputs)) return;
    kOutputs[number - 1].set(*static_cast<const ItemMotionAccess*>(access->makerData), value);
}

}  // namespace satchel::nodalmotion
