#pragma once

#include <string>
#include <vector>

#include "host/mesh_edit.h"
#include "spindletree/forest.h"
#include "support/owned.h"
#include "support/vector.h"

namespace satchel::spindletree {

/// An open edit of the current mesh, which ends when this is destroyed or assigned to. False when the host refused it.
class SkeletonEdit {
public:
    SkeletonEdit() = default;
    SkeletonEdit(const CommandSequence& command, EditMode mode);

    explicit operator bool() const { return edit_.Get() != nullptr; }

    SpindleForest ReadForest() const;
    /// Has no points when the host does not know the polygon.
    Link ReadLink(QZPol* polygon) const;

    void Rename(SpindleNode& node, const std::string& name);
    void SetWeightMap(SpindleNode& node, const std::string& name);

    /// Moves the link, with all below it, so that it starts at the parent's tail. Answers whether it could.
    bool Attach(const SpindleNode& node, const SpindleNode& parent);
    /// Gives the link a head of its own. Answers whether it could.
    bool Detach(const SpindleNode& node);

private:
    std::vector<Link> ReadLinks() const;
    Vec3d Position(QZPnt* point) const;
    bool IsUsedOutside(QZPnt* point, QZPol* polygon) const;
    std::vector<QZPnt*> ChainPoints(const SpindleNode& node, QZPnt* tail) const;
    void ReplaceHead(const Link& link, QZPnt* head);

    Owned<MeshEdit> edit_;
};

}  // namespace satchel::spindletree
