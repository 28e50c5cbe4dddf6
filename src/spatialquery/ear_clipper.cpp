#include "spatialquery/ear_clipper.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace satchel::spatialquery {
namespace {

/// Twice the area of the triangle; positive when it runs counter-clockwise.
double Turn(Point2 a, Point2 b, Point2 c) { return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); }

double SquaredDistance(Point2 a, Point2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

/// Twice the area over the sum of the squared edges: greatest for an equilateral triangle.
double Quality(Point2 p, Point2 q, Point2 r) {
    const double edges = SquaredDistance(p, r) + SquaredDistance(p, q) + SquaredDistance(q, r);
    return edges == 0 ? 0 : std::abs(Turn(p, q, r)) / edges;
}

double Winding(std::span<const Point2> outline) {
    double area = 0;
    Point2 previous = outline.back();
    for (const Point2 corner : outline) {
        area += corner.y * previous.x - corner.x * previous.y;
        previous = corner;
    }
    return area >= 0 ? 1 : -1;
}

/// The corner of `area` at which `sign * Turn(a, b, corner)` is greatest.
Point2 Farthest(const Rectangle2& area, Point2 a, Point2 b, double sign) {
    return {sign * (b.y - a.y) > 0 ? area.min.x : area.max.x, sign * (b.x - a.x) > 0 ? area.max.y : area.min.y};
}

Point2 Midpoint(Point2 a, Point2 b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

/// No corner in `area` forms a better triangle with `p` and `n`. By Apollonius's theorem, the squared edges of one
/// whose median to that base has the length m add up to 1.5 base^2 + 2 m^2.
double QualityBound(Point2 p, Point2 n, const Rectangle2& area) {
    constexpr double kRoundingMargin = 1 + 1e-6;
    const Point2 middle = Midpoint(p, n);
    const Point2 nearest{std::clamp(middle.x, area.min.x, area.max.x), std::clamp(middle.y, area.min.y, area.max.y)};
    const double turn = std::max(Turn(p, n, Farthest(area, p, n, 1)), -Turn(p, n, Farthest(area, p, n, -1)));
    return kRoundingMargin * turn / (1.5 * SquaredDistance(p, n) + 2 * SquaredDistance(middle, nearest));
}

}  // namespace

struct EarClipper::Ear {
    CornerTriple corners;
    Point2 previous, tip, next;

    bool Has(std::uint32_t corner) const {
        return corner == corners[0] || corner == corners[1] || corner == corners[2];
    }
};

EarClipper::Ear EarClipper::EarAt(std::uint32_t tip) const {
    const Corner& corner = corners_[tip];
    return {{corner.previous, tip, corner.next}, outline_[corner.previous], outline_[tip], outline_[corner.next]};
}

bool EarClipper::IsConvex(const Ear& ear) const { return winding_ * Turn(ear.previous, ear.tip, ear.next) >= 0; }

std::optional<std::uint32_t> EarClipper::CornerInside(const Ear& ear) const {
    const Point2 p = ear.previous, c = ear.tip, n = ear.next;
    const bool edgesCount = touching_ == Touching::Refused && Turn(p, c, n) != 0;
    // The edges run against the outline, so the inside is where they turn against it.
    const auto behind = [&](Point2 from, Point2 to, Point2 point) {
        const double depth = -winding_ * Turn(from, to, point);
        return depth > 0 || (edgesCount && depth == 0);
    };
    const auto overlaps = [&](const Rectangle2& area) {
        const auto reaches = [&](Point2 a, Point2 b) { return behind(a, b, Farthest(area, a, b, -winding_)); };
        return area.min.x <= std::max({p.x, c.x, n.x}) && area.max.x >= std::min({p.x, c.x, n.x}) &&
               area.min.y <= std::max({p.y, c.y, n.y}) && area.max.y >= std::min({p.y, c.y, n.y}) && reaches(c, p) &&
               reaches(p, n) && reaches(n, c);
    };
    std::optional<std::uint32_t> found;
    tree_.Search(c, overlaps, [&](std::uint32_t corner) {
        const Point2 v = outline_[corner];
        if (v != p && v != c && v != n && behind(c, p, v) && behind(p, n, v) && behind(n, c, v)) found = corner;
        return found.has_value();
    });
    return found;
}

/// `bound` is at least the score and at most the ear's own quality.
double EarClipper::Score(const Ear& ear, double bound) const {
    double best = 0;
    const auto reachesBound = [&](std::uint32_t other) {
        if (!ear.Has(other)) best = std::max(best, Quality(ear.previous, outline_[other], ear.next));
        return best >= bound;
    };
    const auto mayImprove = [&](const Rectangle2& area) { return QualityBound(ear.previous, ear.next, area) > best; };
    // Along a smooth outline, the next corner already settles it.
    const bool reached = reachesBound(corners_[ear.corners[2]].next) ||
                         tree_.Search(Midpoint(ear.previous, ear.next), mayImprove, reachesBound);
    return reached ? bound : best;
}

void EarClipper::Enqueue(const Candidate& candidate) {
    heap_.push_back(candidate);
    std::push_heap(heap_.begin(), heap_.end());
}

void EarClipper::Propose(std::uint32_t tip) {
    const std::uint32_t version = ++corners_[tip].version;
    const Ear ear = EarAt(tip);
    if (IsConvex(ear)) Enqueue({Quality(ear.previous, ear.tip, ear.next), tip, version, kNone});
}

std::uint32_t EarClipper::ChooseEar() {
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end());
        const Candidate top = heap_.back();
        heap_.pop_back();
        if (top.version != corners_[top.tip].version) continue;
        if (top.scoredAt == remaining_) return top.tip;

        const Ear ear = EarAt(top.tip);
        // An ear that was scored before was empty then, and no corner has come since.
        if (const auto inside = top.scoredAt == kNone ? CornerInside(ear) : std::nullopt) {
            refusals_.push_back({top, corners_[*inside].lastRefusal});
            corners_[*inside].lastRefusal = static_cast<std::uint32_t>(refusals_.size() - 1);
            continue;
        }
        const double score = Score(ear, top.bound);
        if (score == top.bound) return top.tip;
        Enqueue({score, top.tip, top.version, remaining_});
    }
    // An outline that crosses itself may have no ear.
    return first_;
}

void EarClipper::Remove(std::uint32_t tip) {
    Corner& corner = corners_[tip];
    ++corner.version;
    corners_[corner.previous].next = corner.next;
    corners_[corner.next].previous = corner.previous;
    if (tip == first_) first_ = corner.next;
    if (--remaining_ == 3) return;

    tree_.Remove(tip);
    for (std::uint32_t i = corner.lastRefusal; i != kNone; i = refusals_[i].earlier) Enqueue(refusals_[i].candidate);
    Propose(corner.previous);
    Propose(corner.next);
}

void EarClipper::Clip(std::span<const Point2> outline, Touching touching, std::vector<CornerTriple>& triples) {
    const auto count = static_cast<std::uint32_t>(outline.size());
    outline_ = outline;
    touching_ = touching;
    winding_ = Winding(outline);
    first_ = 0;
    remaining_ = count;
    heap_.clear();
    refusals_.clear();
    tree_.Reset(outline);
    corners_.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) corners_[i] = {i == 0 ? count - 1 : i - 1, i + 1 == count ? 0 : i + 1};
    for (std::uint32_t i = 0; i < count; ++i) Propose(i);

    // A polygon faces the way that its first corner turns, and its triangles follow.
    const bool flip = !IsConvex(EarAt(0));
    const auto emit = [&](std::uint32_t tip) {
        const Corner& corner = corners_[tip];
        triples.push_back({corner.previous, flip ? corner.next : tip, flip ? tip : corner.next});
    };
    triples.clear();
    while (remaining_ > 3) {
        const std::uint32_t tip = ChooseEar();
        emit(tip);
        Remove(tip);
    }
    emit(corners_[first_].next);
}

}  // namespace satchel::spatialquery
