/*
 * Places one thread's block of instances, one motion sample at a time. After BeginSample resets
 * the state, the place of each instance goes into Spot and InstanceRecord, an entry is drawn by
 * weight, its parameters become offset, rotation and scale, and CommitInstance gives the host a
 * transform for each item shown. Placed ties the steps together: NextInstance takes it as the
 * slot, and a commit raises it. Sample 0 has to run first, since later samples replay the entries
 * it drew.
 */
#include "instancer/worker.h"

#include <algorithm>

#include "host/display.h"
#include "instancer/choices.h"
#include "instancer/instance_lists.h"
#include "instancer/parameter_lock.h"
#include "instancer/random.h"
#include "instancer/services.h"

namespace satchel::instancer {
namespace {

// The second hash keeps these draws apart from those of DrawSourceEntry, which hashes once. Where
// an instance's number equals its ID, its entry and its size would otherwise hang on the same
// draw.
double Draw(std::uint32_t counter) { return WangHashUnitFloat(WangHash(counter)); }

/// Turns about the instance's own up axis by the direction, whose part along the world's `axis` does not count. Stored
/// scenes rely on the instance facing away.
Vec3d AxisAligned(Vec3d rotation, Vec3d direction, std::int32_t axis) {
    Vec3d up = HpbMatrix(rotation).up;
    direction[axis] = 0;
    // The cross product vanishes when up is parallel to the flattened direction, and no right axis
    // could be had from it. The world axis is then at right angles to the direction, whose part
    // along it was just removed.
    if (Cross(up, direction) == Vec3d{}) up = kIdentityFrame[axis];
    const Vec3d right = Normalized(Cross(up, direction));
    // Up crossed with right gives the direction reversed: up (0, 1, 0) and direction (0, 0, 1)
    // give right (1, 0, 0) and forward (0, 0, -1). Swapping the operands would turn the instance
    // round.
    return HpbFromMatrix({right, up, Normalized(Cross(up, right))});
}

/// A position and then a matrix.
using HostTransform = std::array<double, 12>;

HostTransform TransformOf(HostInstance* instance, std::uint32_t sample) {
    HostTransform transform{};
    services.instanceInfo->position(instance, sample, &transform[0]);
    services.instanceInfo->matrix(instance, sample, &transform[3]);
    return transform;
}

}  // namespace

WorkerContext::WorkerContext(const BuildJob& job, std::uint32_t thread, std::uint32_t first, std::uint32_t end)
    : Job{job}, Generator{job.Generator}, Thread{thread}, First{first}, End{end} {
    candidates_.reserve(Generator.EntryList.Entries().size());
    // PickSourceEntry checks this capacity before it appends, so the list does not grow on a
    // worker thread.
    drawn_.reserve(End - First);
}

void WorkerContext::BeginSample() {
    // Later samples keep the list and only rewind nextDrawn_, so that they read the entries from
    // the start.
    if (Job.Sample == 0) drawn_.clear();
    nextDrawn_ = 0;
    Time = Job.TimeOf(Job.Sample);
    Spot = Job.Spot;
    InstanceRecord = Job.InstanceRecord;
    // Has to follow the copy of the job's record, which would overwrite it.
    InstanceRecord.IndexWord = Thread;
    Placed = 0;
}

void WorkerContext::CollapseStaticMotionSteps() {
    const InstanceInfo& info = *services.instanceInfo;
    const InstancerFuncs& host = *services.instancing;
    // An absolute tolerance of about 1.2e-7 on each of the twelve numbers, whatever their size: a
    // shift of 0.0000001 counts as rest, one of 0.000001 as motion.
    const auto isSame = [](double a, double b) { return std::abs(a - b) <= std::numeric_limits<float>::epsilon(); };
    for (std::uint32_t slot = 0; slot < Placed; ++slot) {
        HostInstance* const instance = Generator.ThreadInstances.InstanceAt(slot, Thread);
        if (info.sampleCount(instance) < 2) continue;
        const HostTransform first = TransformOf(instance, 0);
        if (!std::ranges::equal(first, TransformOf(instance, 1), isSame)) continue;
        // The ID and item are read back from the instance because setUp takes them anew along with
        // the sample count. The transform, saved before this call, is then stored again as sample
        // 0.
        host.setUp(instance, info.id(instance), info.item(instance), 1);
        host.setTransform(instance, Generator.Time, 0, &first[0], &first[3]);
    }
}

void WorkerContext::KeepFirstSamples() {
    const InstanceInfo* const info = services.instanceInfo;
    if (!info) {
        Placed = 0;
        return;
    }
    for (std::uint32_t slot = 0; slot < Placed; ++slot) {
        HostInstance* const instance = Generator.ThreadInstances.InstanceAt(slot, Thread);
        services.instancing->setUp(instance, info->id(instance), info->item(instance), 1);
    }
}

// Parameters are evaluated at Spot and node inputs at InstanceRecord. Both have to be filled
// before an entry is picked or its attributes are evaluated, or the two would answer for different
// places.
void WorkerContext::SetPosition(Vec3d base, Vec3d world) {
    base.Store(Spot.objectPosition);
    base.Store(InstanceRecord.objectPosition);
    world.Store(Spot.worldPosition);
    world.Store(InstanceRecord.worldPosition);
}

void WorkerContext::SetNormal(Vec3d normal) {
    normal.Store(Spot.geometricNormal);
    normal.Store(Spot.normal);
    for (double* const field : InstanceRecord.normals) normal.Store(field);
}

void WorkerContext::SetVertices(const std::array<QZPnt*, 4>& vertices) {
    std::ranges::copy(vertices, Spot.vertices);
    // The node record takes three vertices where the spot takes four, so the fourth is left out
    // here, as it is for the weights.
    std::copy_n(vertices.begin(), 3, InstanceRecord.vertices);
}

void WorkerContext::SetWeights(const std::array<float, 4>& weights) {
    std::ranges::copy(weights, Spot.weights);
    std::copy_n(weights.begin(), 3, InstanceRecord.weights);
}

void WorkerContext::BeginInstance(std::uint32_t id) {
    id_ = id;
    // Placed is not raised here, so the first commit takes this same slot and sets it up again
    // with the item to show. The ID has to be stored first, since NextInstance passes it on.
    Spot.instance = InstanceRecord.instance = NextInstance(0);
}

HostInstance* WorkerContext::NextInstance(QZItemID item) {
    ThreadInstanceLists& lists = Job.Generator.ThreadInstances;
    // The list needs one slot more than the index: with Placed at 0 it asks for 1.
    lists.EnsureInstanceSlots(Job.Access.owner, Thread, Placed + std::size_t{1});
    HostInstance* const instance = lists.InstanceAt(Placed, Thread);
    services.instancing->setUp(instance, id_, item, Job.SampleCount);
    return instance;
}

const MeshEntry& WorkerContext::PickSourceEntry(std::uint32_t number) {
    // A weight that looks at the place or asks the nodes could change its mind from one sample to the next, and the
    // instance would take on the samples of another.
    if (Job.Sample != 0 && nextDrawn_ < drawn_.size()) {
        // Entries are replayed by their order, and the number only confirms the match. On a
        // mismatch the cursor has already moved on and the entry is drawn afresh. The stored
        // pointers need the entry list to stay unchanged between samples.
        const Drawn& drawn = drawn_[nextDrawn_++];
        if (drawn.number == number) return *drawn.entry;
    }
    const MeshEntry& entry = DrawSourceEntry(number);
    // The capacity is the block's size, which no sample exceeds.
    if (Job.Sample == 0 && drawn_.size() < drawn_.capacity()) drawn_.push_back({number, &entry});
    return entry;
}

// With weights 0.3 and 0.5 the total is 0.8. A first draw of 0.9 exceeds it and gives the default
// entry. Otherwise a second draw of 0.5 becomes a rest of 0.4, which the first weight lowers to
// 0.1 and the second takes below 0, so the second entry is picked. Totals of 1 or more leave the
// default entry no share.
const MeshEntry& WorkerContext::DrawSourceEntry(std::uint32_t number) {
    candidates_.clear();
    float total = 0;
    for (const auto& entry : Generator.EntryList.Entries()) {
        const float weight = entry->Active ? static_cast<float>(Factor(*entry, entry->Weight, Generator.Time)) : 0;
        // Written as a negation so that NaN is dropped too; it would otherwise spoil the total.
        if (!(weight > 0)) continue;
        candidates_.push_back({entry.get(), weight});
        total += weight;
    }
    const std::uint32_t seed = number + Generator.InstanceSeed;
    // The inverted seed gives this decision a draw of its own, apart from the one that chooses
    // among the candidates.
    if (WangHashUnitFloat(~seed) > total) return Generator.EntryList.DefaultEntry;

    float rest = WangHashUnitFloat(seed) * total;
    for (const auto& [entry, weight] : candidates_) {
        rest -= weight;
        if (rest <= 0) return *entry;
    }
    return *candidates_.front().entry;
}

Vec3d WorkerContext::ValueOf(const EntryParameter& parameter, double time) const {
    return parameter.plain ? *parameter.plain : VParmValueLocked(parameter, time, &Spot);
}

/// A root input that yields nothing leaves the parameter its say.
Vec3d WorkerContext::Attribute(const MeshEntry& entry, const EntryParameter& parameter) const {
    if (entry.UseNodes != 0 && parameter.input) {
        double value[3]{};
        if (services.nodeInputs->evaluate(parameter.input, &InstanceRecord, value)) return Vec3d::From(value);
    }
    return ValueOf(parameter, Time);
}

/// For the weight and the timing, a connected root input that yields nothing counts as 0.
double WorkerContext::Factor(const MeshEntry& entry, const EntryParameter& parameter, double time) const {
    if (!entry.IsDriven(parameter)) return ValueOf(parameter, time).x;
    double value = 0;
    services.nodeInputs->evaluate(parameter.input, &InstanceRecord, &value);
    return value;
}

Attributes WorkerContext::EvaluateInstanceAttributes(const MeshEntry& entry, std::uint32_t seed) const {
    const auto between = [&](const EntryParameter& min, const EntryParameter& max, Vec3d draws) {
        const Vec3d low = Attribute(entry, min);
        return low + draws * (Attribute(entry, max) - low);
    };
    // Neighbouring attributes share a draw. Stored scenes rely on it.
    const auto vary = [&](std::int32_t mode, const EntryParameter& fixed, const EntryParameter& min,
                          const EntryParameter& max) {
        if (mode == Variation::Fixed) return Attribute(entry, fixed);
        const Vec3d draws{Draw(seed), Draw(seed + 1), Draw(seed + 2)};
        // Three draws are used but the seed moves by two, so the last is used again. From seed 10,
        // the size takes draw 10, a random stretch 10 to 12, a random offset 12 to 14 and a random
        // rotation 14 to 16. A fixed attribute does not move the seed, which shifts the draws of
        // those after it.
        seed += 2;
        return between(min, max, draws);
    };

    Attributes attributes;
    const Vec3d size = entry.ScaleMode == Variation::Fixed ? Attribute(entry, entry.Scale)
                                                           : between(entry.ScaleMin, entry.ScaleMax, {Draw(seed)});
    // Stretch is an addition to 1, so 0 keeps the size even: size 2 with stretch (0.5, 0, 0) gives
    // (3, 2, 2). Only x of the size counts.
    attributes.scale =
        size.x * (Vec3d::All(1) + vary(entry.StretchMode, entry.Stretch, entry.StretchMin, entry.StretchMax));
    attributes.offset = vary(entry.OffsetMode, entry.Offset, entry.OffsetMin, entry.OffsetMax);
    if (entry.RotationMode == Variation::Fixed || entry.RotationMode == Variation::Random) {
        attributes.rotation = vary(entry.RotationMode, entry.Rotation, entry.RotationMin, entry.RotationMax);
    }
    return attributes;
}

// Look-at replaces the whole rotation, while the axis-aligned mode starts from the up axis of the
// present one, so the rotation has to be complete before this call. The target positions are
// indexed by sample and need one for each.
void WorkerContext::AlignInstance(const MeshEntry& entry, Placement& placement) const {
    if (entry.TargetPositions.empty()) return;
    const Vec3d direction = Normalized(entry.TargetPositions[Job.Sample] - placement.position);
    if (entry.TargetMode == Aim::LookAt) {
        placement.rotation = HeadingPitchFromDirection(direction);
    } else if (entry.TargetMode == Aim::AxisAligned) {
        placement.rotation = AxisAligned(placement.rotation, direction, entry.TargetAxis);
    }
}

/// Most instances ask for the same few samples, so the latest are kept. The answer lasts until the next call.
const MotionSample& WorkerContext::SourceMotion(QZItemID item, double time) {
    // An item's motion at the sample's time and at another time fall into neighbouring slots and
    // do not displace each other. Item 5 uses slots 10 and 11; item 21 also comes to 10 and
    // replaces what is there.
    RecentMotion& recent = recentMotion_[(2 * item + (time != Time)) % recentMotion_.size()];
    // An unused slot holds NaN as its time, which equals no time, so it is filled on first use.
    if (recent.item != item || recent.time != time) {
        recent = {item, time, Generator.MotionCache.SampleItemMotion(item, time)};
    }
    return recent.sample;
}

/// Adds the source item's own motion to an instance's transform.
WorkerContext::Transform WorkerContext::ComposeInstanceTransform(const MeshEntry& entry, QZItemID item,
                                                                 QZItemID reference, Transform placed) {
    if (entry.TransformMode < Inherit::World || entry.TransformMode > Inherit::Parent) return placed;
    const auto& [position, matrix] = placed;
    const Vec3d pivot = SourceMotion(item, Time).pivot;
    // With no reference to measure from, the source's motion is left out and only its pivot is
    // taken off.
    if (entry.TransformMode != Inherit::World && reference == 0) return {position - pivot, matrix};

    // With a scale of 2 and an offset of 0.5, time 3 reads the source's motion at 6.5.
    const double sourceTime = Factor(entry, entry.TimeScale, Time) * Time + Factor(entry, entry.TimeOffset, Time);
    // Copies, since the reference's samples may take the place of the item's.
    const MotionSample& source = SourceMotion(item, sourceTime);
    const Vec3d sourcePosition = source.worldPosition;
    const Matrix3 sourceAxes = source.axes;
    if (entry.TransformMode == Inherit::World) {
        // Vectors stand on the left, so the source's axes act first and the placement's after
        // them. A placement at x = 10, scaled by 2, with an unturned source at x = 1 and no pivot,
        // ends at 12.
        const Matrix3 composed = sourceAxes * matrix;
        return {position + sourcePosition * matrix - pivot * composed, composed};
    }
    const Vec3d away = sourcePosition - SourceMotion(reference, sourceTime).worldPosition;
    // The distance is measured at the source's time, but these axes are those of the sample's own
    // time. A reference into the cache will do, as no later call here can replace the slot.
    const Matrix3& toReference = SourceMotion(reference, Time).worldAxes;
    const Matrix3 relative = sourceAxes * toReference;
    return {position + (away * toReference - pivot * relative) * matrix, relative * matrix};
}

void WorkerContext::CommitInstance(const MeshEntry& entry, const Placement& placement, const Matrix3* extra) {
    // Placed stays as it is, so the next instance takes over the slot that BeginInstance had set
    // up.
    if (!entry.isObject) return;
    const auto& [position, rotation, scale] = placement;
    const Matrix3 turn = HpbMatrix(rotation);
    const Transform placed{position, {turn.right * scale.x, turn.up * scale.y, turn.forward * scale.z}};

    const auto commit = [&](QZItemID item, QZItemID shown, QZItemID reference) {
        const InstancerFuncs& host = *services.instancing;
        HostInstance* const instance = NextInstance(shown);
        // Each sample has to commit the same items in the same order, since the slot alone ties a
        // transform to those of the other samples.
        ++Placed;
        const Transform transform = ComposeInstanceTransform(entry, item, reference, placed);
        // The extra turn comes last and leaves the position alone.
        const Matrix3 matrix = extra ? transform.matrix * *extra : transform.matrix;
        double rows[9];
        for (int row = 0; row < 3; ++row) matrix[row].Store(rows + 3 * row);
        host.setTransform(instance, Time, Job.Sample, transform.position.Array().data(), rows);
        if (Job.Access.mode != BuildMode::Display) return;
        host.setColor(instance, DispTrueColor(kFirstPaletteColor + entry.Color));
        host.setDrawMode(instance, entry.DrawMode);
    };
    const QZItemID root = entry.EntryItem();
    const QZItemID anchor = entry.Resolved(entry.ReferenceItem);
    // In a hierarchy, a root without polygons is not placed itself, only its children. The default
    // item is shown as item 0.
    if (!entry.Hierarchy || entry.hasPolygons) commit(root, entry.Mesh == kDefaultEntryItem ? 0 : root, anchor);
    // Without an anchor, children are measured against the root, so they keep their arrangement
    // around it.
    for (const QZItemID child : entry.ChildObjects) commit(child, child, anchor != 0 ? anchor : root);
}

void WorkerContext::CommitInFrame(const MeshEntry& entry, Placement placement, const Matrix3& frame) {
    // The frame's turn has to come before the alignment, which may replace the rotation or build
    // on its up axis.
    placement.rotation = RotateHpb(placement.rotation, frame, entry.RotationCoord != 0);
    AlignInstance(entry, placement);
    CommitInstance(entry, placement);
}

}  // namespace satchel::instancer
