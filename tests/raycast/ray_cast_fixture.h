/*
 * Gives each test a host with one RayCastG node whose panel is already open, and short ways to add
 * objects, reach the panel's list and form, and evaluate an output at a fixed spot.
 */
#pragma once

#include "standin/core/topics.h"
#include "standin/drivers/masters.h"
#include "standin/mesh/mesh.h"
#include "standin/nodes/nodes.h"
#include "standin/scene/envelopes.h"
#include "standin/scene/parameters.h"
#include "standin/ui/forms.h"
#include "standin/ui/panels.h"
#include "tests/harness/test_host.h"

namespace standin {

// The values count up from 0x8002 to 0x8007, so inserting an entry shifts the IDs of those after
// it.
enum : FormID { kUseAllObjects = 0x8002, kAutomaticOrigin, kOrigin, kDirection, kOffset, kRange };

/// A node with its panel open, and a spot on a surface five units above the origin.
class RayCast : public HostTest {
protected:
    RayCast() {
        server.OpenOptions();
        Vec{0.3, 5, 0.1}.Store(spot.worldPosition);
        kObjectPosition.Store(spot.objectPosition);
    }

    static Item& Add(std::string name, Mesh mesh, Vec position = {}) {
        Item& object = AddObject(std::move(name), std::move(mesh));
        object.position = position;
        // Sent only once the position is set, so that listeners read the object in its final
        // place.
        SendMasterEvent(MasterEventItemAdded, object.id);
        return object;
    }
    static Item& AddFloor(double height) { return Add("Floor", GridMesh(1, 1, 40, 40), {0, height, 0}); }

    static PanelControl& List() { return OpenedPanel().Control("MultiListBoxControl"); }
    static FormPanel& Settings() { return *OpenedPanel().Control("XPanelControl").description.form; }

    void ChooseAll() {
        OpenedPanel().Control("Add All").Press();
        server.NewTime(0);
    }
    void Feed(const char* input, Vec value) { editor.Connect(editor.AddConstant(value), node.Input(input)); }
    NodeValue Read(const char* output) const { return node.Output(output).Evaluate(spot); }

    static constexpr Vec kObjectPosition{7, 8, 9};

    NodeEditor& editor = AddHostEditor();
    Node& node = editor.Add("RayCastG");
    // Both this and node refer into the editor. Tests that remove the node use neither afterwards.
    Handler<NodeHandler>& server = *node.server;
    NodeAccess spot{.surface = this};
};

}  // namespace standin
