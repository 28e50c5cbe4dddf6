#include "support/node_graph.h"

namespace satchel {

NodeGraph::NodeGraph(const NodeEditorFuncs& funcs, const NodeGraphDefinition& definition) : funcs_{&funcs} {
    const RootPanelRecord panel{.panel = definition.panel};
    const RootOutputsRecord outputs{.evaluate = definition.outputs};
    editor_ = {Required(funcs.create(definition.name, definition.title, &panel, &outputs, definition.userData, 0)),
               funcs.destroy};
    funcs.setEnvelopeGroup(Get(), definition.group);
    funcs.setChangeCallback(Get(), definition.onChange);
    funcs.setBoundsCallback(Get(), definition.bounds, nullptr);
    funcs.setContext(Get(), definition.context);
}

}  // namespace satchel
