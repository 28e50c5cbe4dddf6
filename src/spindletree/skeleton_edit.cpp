/*
 * Reads the skeleton out of a mesh edit and writes changes back to it. ReadForest scans the bone
 * polygons, builds the tree and caches each node's tags. Rename and SetWeightMap update tag and
 * cache together, whereas Attach and Detach change only the mesh and leave the forest to be
 * relinked by the caller. The edit is ended by the deleter given to its handle.
 */
#include "spindletree/skeleton_edit.h"

#include <algorithm>
#include <new>
#include <span>
#include <unordered_set>
#include <vector>

#include "support/text.h"

namespace satchel::spindletree {
namespace {

constexpr std::size_t kCachedTextSize = 100;

std::span<QZPnt* const> PointsOf(const EditPolygon& polygon) {
    return {polygon.points, static_cast<std::size_t>(polygon.pointCount)};
}

// Copies the point list, so the link does not depend on the polygon record.
Link AsLink(const EditPolygon& polygon) {
    return {polygon.polygon, {PointsOf(polygon).begin(), PointsOf(polygon).end()}};
}

/// Stops at the first polygon for which `test`, which must not throw, is true.
template <class Test>
bool AnyPolygon(const MeshEdit& edit, Test test) {
    // A lambda without captures converts to the plain function pointer that the scan takes; the
    // test travels through the data pointer.
    const EditScanFunc visit = [](void* data, const EditPolygon* polygon) {
        return (*static_cast<Test*>(data))(*polygon) ? 1 : 0;
    };
    return edit.scanPolygons(edit.state, visit, &test, EditLayers::Foreground) != 0;
}

}  // namespace

SkeletonEdit::SkeletonEdit(const CommandSequence& command, EditMode mode)
    : edit_{command.beginEdit(0, 0, mode), [](MeshEdit* edit) { edit->end(edit->state, 0, 0); }} {}

// An exception must not pass through the host's scan, so running out of memory stops the scan and
// is thrown again after it.
std::vector<Link> SkeletonEdit::ReadLinks() const {
    std::vector<Link> links;
    const bool outOfMemory = AnyPolygon(*edit_.Get(), [&](const EditPolygon& polygon) {
        try {
            if (polygon.type == PolygonType::Bone) links.push_back(AsLink(polygon));
            return false;
        } catch (const std::bad_alloc&) {
            return true;
        }
    });
    if (outOfMemory) throw std::bad_alloc{};
    return links;
}

SpindleForest SkeletonEdit::ReadForest() const {
    const std::vector<Link> links = ReadLinks();
    SpindleForest forest{links};
    for (const Link& link : links) {
        const auto tag = [&](PolygonTag type) { return edit_->polygonTag(edit_->state, link.polygon, type); };
        // Never null, since the forest was built from these same links.
        SpindleNode& node = *forest.FindSpindleNode(link.polygon);
        // A missing tag leaves the name unset, which differs from an empty name; the weight map
        // makes no such difference.
        if (const char* name = tag(PolygonTag::Bone)) node.CachedName = CutToField(name, kCachedTextSize);
        node.CachedWeightMap = CutToField(OrEmpty(tag(PolygonTag::BoneWeight)), kCachedTextSize);
    }
    return forest;
}

// A polygon without info becomes a link without points, which Attach and Detach refuse because it
// has no tail.
Link SkeletonEdit::ReadLink(QZPol* polygon) const {
    const EditPolygon* const info = edit_->polygonInfo(edit_->state, polygon);
    return info ? AsLink(*info) : Link{polygon, {}};
}

void SkeletonEdit::Rename(SpindleNode& node, const std::string& name) {
    edit_->setPolygonTag(edit_->state, node.BonePolygon, PolygonTag::Bone, name.c_str());
    edit_->setPolygonTag(edit_->state, node.BonePolygon, PolygonTag::Part, name.c_str());
    node.CachedName = name;
}

void SkeletonEdit::SetWeightMap(SpindleNode& node, const std::string& name) {
    edit_->setPolygonTag(edit_->state, node.BonePolygon, PolygonTag::BoneWeight, name.c_str());
    node.CachedWeightMap = name;
}

// Shifts the link's tail and all below it so that the head lands on the parent's tail, then shares
// that point. With the head at (1,0,0) and the parent's tail at (0,2,0) the offset is (-1,2,0),
// and a tail at (1,1,0) goes to (0,3,0). The forest must still match the mesh, as it decides what
// lies below.
bool SkeletonEdit::Attach(const SpindleNode& node, const SpindleNode& parent) {
    const Link link = ReadLink(node.BonePolygon);
    const Link parentLink = ReadLink(parent.BonePolygon);
    if (!link.HasTail() || !parentLink.HasTail()) return false;

    // A chain that holds the parent's tail would carry it away, and close on itself.
    const std::vector<QZPnt*> chain = ChainPoints(node, link.Tail());
    if (std::ranges::find(chain, parentLink.Tail()) != chain.end()) return false;

    // Measured once before anything moves, since the chain may hold the head as well.
    const Vec3d offset = Position(parentLink.Tail()) - Position(link.Head());
    for (QZPnt* point : chain) edit_->movePoint(edit_->state, point, (Position(point) + offset).Array().data());
    ReplaceHead(link, parentLink.Tail());
    return true;
}

// The new head stands where the old one did, so nothing moves. If the point can't be added, the
// mesh stays as it was.
bool SkeletonEdit::Detach(const SpindleNode& node) {
    const Link link = ReadLink(node.BonePolygon);
    QZPnt* const head = link.HasTail() ? edit_->addPoint(edit_->state, Position(link.Head()).Array().data()) : nullptr;
    if (head) ReplaceHead(link, head);
    return head != nullptr;
}

Vec3d SkeletonEdit::Position(QZPnt* point) const {
    return Vec3d::From(Required(edit_->pointInfo(edit_->state, point))->position);
}

// Looks at polygons of every type in the foreground, so a point that a face shares counts as used.
bool SkeletonEdit::IsUsedOutside(QZPnt* point, QZPol* polygon) const {
    return AnyPolygon(*edit_.Get(), [&](const EditPolygon& other) {
        return other.polygon != polygon && std::ranges::count(PointsOf(other), point) != 0;
    });
}

/// Each point once, however many links share it.
std::vector<QZPnt*> SkeletonEdit::ChainPoints(const SpindleNode& node, QZPnt* tail) const {
    // A child's head is usually this very tail, and a point listed twice would be moved twice by
    // Attach.
    std::vector<QZPnt*> points{tail};
    std::unordered_set<QZPnt*> seen{tail};
    for (const SpindleNode* below : Descendants(node)) {
        for (QZPnt* point : ReadLink(below->BonePolygon).points) {
            if (seen.insert(point).second) points.push_back(point);
        }
    }
    return points;
}

void SkeletonEdit::ReplaceHead(const Link& link, QZPnt* head) {
    QZPnt* const oldHead = link.Head();
    // Attaching to the present parent gives the same head again, which must then survive.
    const bool leftLoose = oldHead != head && oldHead != link.Tail() && !IsUsedOutside(oldHead, link.polygon);
    QZPnt* const points[] = {head, link.Tail()};
    edit_->setPolygonPoints(edit_->state, link.polygon, 2, points);
    // Removed only after the polygon has let go of it.
    if (leftLoose) edit_->removePoint(edit_->state, oldHead);
}

}  // namespace satchel::spindletree
