#pragma once

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "raycast/services.h"
#include "support/item_matrix.h"
#include "support/items.h"
#include "support/owned.h"
#include "support/panel.h"
#include "support/parameter.h"
#include "support/subscription.h"
#include "support/vector.h"

namespace satchel::raycast {

/// In the order in which the node shows them.
enum class Output {
    Distance,
    Intersect,
    ClippedRay,
    HitNormal,
    HitSmooth,
    Inside,
    Object,
    NearestPointIndex,
    PolygonIndex,
    Count
};

using ItemSet = std::set<QZItemID>;

/// What the last new time found.
struct Moment {
    double Time = 0;
    Vec3d OriginValue;
    Vec3d DirectionValue;
    double RangeValue = 0;
    ItemSet AllObjects;
    ItemSet InsideTestSet;  ///< Every item that was in the active set when some new time began.
    std::map<QZItemID, Vec3d> ItemPositions;
    std::map<QZItemID, Matrix4<double>> ItemInverseMatrices;
};

/// All that an evaluation reads of what the main thread changes. It is replaced, never changed.
struct CastView {
    std::vector<QZItemID> activeSet;
    bool automaticOrigin;
    std::shared_ptr<const Moment> moment;
};

struct OptionsPanel {
    Panel window;
    bool isOpen = false;
    Control ObjectList, ParamsControl, AddAllButton, RemoveAllButton;
};

/// Evaluations may use what is constant after construction, the parameters and `View`. The rest is the main thread's,
/// which calls `Publish` when it has changed something.
class RayCastNode {
public:
    /// Throws when the host refuses it a handle.
    explicit RayCastNode(Node* node);
    RayCastNode(const RayCastNode&) = delete;
    RayCastNode& operator=(const RayCastNode&) = delete;
    ~RayCastNode();

    bool UsesAllObjects() const { return UseAllObjects == 1; }
    const ItemSet& ActiveSet() const { return UsesAllObjects() ? moment->AllObjects : ChosenObjects; }
    std::vector<QZItemID> SceneObjects() const { return ItemsOfType(host.items, ItemType::Object); }

    /// These change the chosen set together with the item's references. The null item is never chosen.
    void Choose(QZItemID item);
    void Drop(QZItemID item);

    /// These do nothing without the spatial query service.
    void Acquire(QZItemID item) const;
    void Release(QZItemID item) const;
    void Update(QZItemID item) const;

    void Publish();
    /// Asks the host to evaluate the node again.
    void RequestUpdate();
    /// An evaluation holds no lock while it works, since the host may well evaluate the node again from within.
    std::shared_ptr<const CastView> View() const;

    /// `Output::Count` for one that is not the node's.
    Output Identify(const NodeOutput* output) const;

    const Services host;  ///< A copy, so that a later activation changes nothing under an evaluation.
    Owned<SpatialQueryClient> ServiceHandle;
    std::array<Owned<NodeOutput>, static_cast<std::size_t>(Output::Count)> outputs;
    Owned<NodeInput> originInput, directionInput, offsetInput, rangeInput;
    Parameter OriginParam, DirectionParam, OffsetParam, RangeParam;

    std::int32_t AutomaticOrigin = 1;
    std::int32_t UseAllObjects = 0;
    ItemSet ChosenObjects;
    std::shared_ptr<const Moment> moment = std::make_shared<Moment>();
    std::vector<QZItemID> UseItemsList;
    OptionsPanel panel;

private:
    void CreateSockets(Node* node);
    void CreateParameters(Node* node);
    void handleMasterEvent(void* portData, MasterEventCode code, QZItemID item) const;

    mutable std::mutex viewMutex_;
    std::shared_ptr<const CastView> view_;
    Subscription MasterRing;
};

}  // namespace satchel::raycast
