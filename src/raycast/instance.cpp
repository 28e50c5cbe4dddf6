/*
 * Builds a node and keeps its state in step with the host. The constructor makes the query handle,
 * sockets and parameters, publishes a first view and then subscribes to scene events. `Choose` and
 * `Drop` change the chosen set and its references, and a call to `Publish` afterwards turns the
 * state into a fresh snapshot, which evaluations fetch through `View`. Scene events touch the
 * references only, not the view.
 */
#include "raycast/instance.h"

#include <algorithm>

#include "support/callback.h"

namespace satchel::raycast {
namespace {

struct OutputDefinition {
    const char* name;
    NodeType type;
    bool carriesItems = false;
};

/// In the order of `Output`.
constexpr OutputDefinition kOutputs[] = {
    {"Distance", NodeType::Scalar},       {"Intersect", NodeType::Vector},
    {"Clipped Ray", NodeType::Vector},    {"Hit Normal", NodeType::Vector},
    {"Hit Smooth", NodeType::Vector},     {"Inside", NodeType::Integer},
    {"Object", NodeType::Integer, true},  {"Nearest Point Index", NodeType::Integer},
    {"Polygon Index", NodeType::Integer},
};
// Checks the number of entries but not their order, on which `Identify` relies.
static_assert(std::size(kOutputs) == static_cast<std::size_t>(Output::Count));

constexpr const char* kChannel = "RayCast";
constexpr Vec3d kDown{0, -1, 0};

}  // namespace

RayCastNode::RayCastNode(Node* node) : host{services} {
    if (host.spatial) ServiceHandle = {host.spatial->createHandle(), host.spatial->destroyHandle};
    host.nodes->setPreview(node, NodePreview::Off);
    CreateSockets(node);
    CreateParameters(node);
    // Gives `View` something to return before any scene or panel change has happened.
    Publish();
    // Comes last, so that the handler finds a finished node. `MasterRing` is also the last member
    // declared, and so the first destroyed, ahead of those that the handler reads.
    MasterRing = Subscription::ToRing(host.ring, kMasterEventTopic, this, Callback<&RayCastNode::handleMasterEvent>);
}

RayCastNode::~RayCastNode() {
    // Runs before the members are destroyed, while `ServiceHandle` still exists.
    for (const QZItemID item : ChosenObjects) Release(item);
}

void RayCastNode::CreateSockets(Node* node) {
    std::ranges::transform(kOutputs, outputs.begin(), [&](const OutputDefinition& output) {
        NodeOutput* const handle =
            output.carriesItems ? host.outputs->createCustom(node, output.type, output.name, kHostVendorID, kItemTypeID)
                                : host.outputs->create(node, output.type, output.name);
        return Owned<NodeOutput>{Required(handle), host.outputs->destroy};
    });

    const auto input = [&](const char* name, NodeType type) {
        return Owned<NodeInput>{Required(host.inputs->create(node, type, name, nullptr)), host.inputs->destroy};
    };
    originInput = input("Ray Origin", NodeType::Vector);
    directionInput = input("Ray Direction", NodeType::Vector);
    offsetInput = input("Offset", NodeType::Scalar);
    rangeInput = input("Range", NodeType::Scalar);
}

void RayCastNode::CreateParameters(Node* node) {
    const ParameterHome home{host.parameters, host.nodes->envelopeGroup(node), "Ray Cast Geometry", nullptr, this};
    OriginParam = {home, {kChannel, VParmType::FloatVector, {}, VParmTexture::Any}};
    DirectionParam = {home, {kChannel, VParmType::FloatVector, kDown, VParmTexture::Any}};
    // Only the first component of these two counts, but scenes store all three.
    OffsetParam = {home, {kChannel, VParmType::Float, kDown, VParmTexture::Any}};
    // As for the offset, the first component of `kDown` makes the default 0.
    RangeParam = {home, {kChannel, VParmType::Float, kDown, VParmTexture::Any}};
}

void RayCastNode::Choose(QZItemID item) {
    if (item == 0) return;
    ChosenObjects.insert(item);
    Acquire(item);
}

void RayCastNode::Drop(QZItemID item) {
    // Releases only what was really in the set, so dropping an item twice gives back one
    // reference.
    if (ChosenObjects.erase(item) != 0) Release(item);
}

void RayCastNode::Acquire(QZItemID item) const {
    if (host.spatial) host.spatial->acquireItem(item);
}

void RayCastNode::Release(QZItemID item) const {
    if (host.spatial) host.spatial->releaseItem(item);
}

void RayCastNode::Update(QZItemID item) const {
    if (host.spatial) host.spatial->updateItem(item);
}

void RayCastNode::Publish() {
    const ItemSet& active = ActiveSet();
    auto view =
        std::make_shared<const CastView>(CastView{{active.begin(), active.end()}, AutomaticOrigin != 0, moment});
    // The new view is built before the lock is taken, which keeps the locked part down to a swap.
    const std::lock_guard lock{viewMutex_};
    // Leaves the old snapshot in the local `view`. The lock was declared later and so is released
    // first, and the old snapshot is let go outside it. An evaluation still using that snapshot
    // keeps it alive through its own pointer.
    view_.swap(view);
}

void RayCastNode::RequestUpdate() {
    if (host.instanceUpdate) host.instanceUpdate(NodeHandler::kClass, this);
}

std::shared_ptr<const CastView> RayCastNode::View() const {
    // Copying the pointer while `Publish` swaps it would be a data race. The lock covers just the
    // copy.
    const std::lock_guard lock{viewMutex_};
    return view_;
}

Output RayCastNode::Identify(const NodeOutput* output) const {
    // The position in `outputs` is the enumerator's value: the third handle gives 2, `ClippedRay`.
    // A handle not found gives the end, 9, which is `Output::Count`.
    return static_cast<Output>(std::ranges::find(outputs, output, &Owned<NodeOutput>::Get) - outputs.begin());
}

/// References are not balanced: one too many only keeps the service following an object.
void RayCastNode::handleMasterEvent(void* /*portData*/, MasterEventCode code, QZItemID item) const {
    if (!UsesAllObjects()) {
        // With a chosen set, `Choose` and `Drop` look after the references, so only a full refresh
        // needs them taken again.
        if (code != MasterEventRefreshAll) return;
        for (const QZItemID chosen : ChosenObjects) Acquire(chosen);
        return;
    }
    switch (code) {
        case MasterEventMeshChange:
            // An item known since the last new time gives up its old reference before it gets a
            // new one. One that is not known yet is only acquired.
            if (moment->AllObjects.contains(item)) Release(item);
            Acquire(item);
            break;
        case MasterEventRefreshAll:
            // Asks the host for the present objects, since `moment` lists those of the last new
            // time.
            for (const QZItemID object : SceneObjects()) Acquire(object);
            break;
        case MasterEventItemAdded: Acquire(item); break;
        case MasterEventItemRemoved: Release(item); break;
        default: break;
    }
}

}  // namespace satchel::raycast
