#pragma once

#include "host/nodes.h"
#include "raycast/instance.h"
#include "support/owned.h"
#include "support/vector.h"

namespace satchel::raycast {

/// One output of a node at one spot. An output that is given no value keeps whatever the host has for it.
struct Evaluation {
    void Write(double number) const { node.host.outputs->setValue(value, &number); }
    void Write(Vec3d vector) const { node.host.outputs->setValue(value, vector.Array().data()); }
    void Write(std::int32_t number) const { node.host.outputs->setValue(value, &number); }
    void Write(QZItemID item) const { node.host.outputs->setValue(value, &item); }

    /// Only this tells whether an input has a source: hosts differ in what evaluating one without a source answers.
    bool IsConnected(const Owned<NodeInput>& input) const { return node.host.inputs->isConnected(input.Get()); }

    /// What the input gives, or `preset` where it gives nothing. A scalar arrives as x.
    Vec3d Evaluate(const Owned<NodeInput>& input, Vec3d preset = {}) const {
        double values[3];
        preset.Store(values);
        node.host.inputs->evaluate(input.Get(), &access, values);
        return Vec3d::From(values);
    }

    const RayCastNode& node;
    const CastView& view;
    const NodeAccess& access;
    Output output;
    NodeValue* value;
};

inline constexpr double kNoDistance = -1;

/// For a spot that offers the renderer's tracer, which sees every object. Yields Distance, Intersect and Inside.
void EvaluateWithTracer(const Evaluation& evaluation);

/// For any other spot: casts against the active set through the spatial query service.
void EvaluateWithService(const Evaluation& evaluation);

inline void RayCastEvaluate(const RayCastNode* node, const NodeAccess* access, NodeOutput* output, NodeValue* value) {
    const auto view = node->View();
    const Evaluation evaluation{*node, *view, *access, node->Identify(output), value};
    if (access->trace) {
        EvaluateWithTracer(evaluation);
    } else {
        EvaluateWithService(evaluation);
    }
}

}  // namespace satchel::raycast
