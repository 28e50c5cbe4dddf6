#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "spatialquery/corner_tree.h"

namespace satchel::spatialquery {

/// A triangle, as places in its polygon's list of corners.
using CornerTriple = std::array<std::uint32_t, 3>;

/// Whether an ear may have another corner on one of its edges.
enum class Touching { Allowed, Refused };

/// Ear clipping in the plane. Each step clips the ear with the best score, the lowest corner among equals. An ear
/// scores the lesser of two qualities: that of its own triangle, and the best that another corner forms over its
/// diagonal.
///
/// Scoring every ear at every step would take cubic time. But until its neighbours change, an ear's score can only
/// fall, and a refused ear stays refused while the corner inside it remains. So ears wait in a heap under an upper
/// bound and are scored only when they come to the top, which chooses the same ears in about n log n.
class EarClipper {
public:
    /// Replaces `triples` by n - 2 triangles for the n corners, of which there are at least three.
    void Clip(std::span<const Point2> outline, Touching touching, std::vector<CornerTriple>& triples);

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct Corner {
        std::uint32_t previous, next;
        std::uint32_t version = 0;          ///< Counts changes of its ear, which void the ear's candidates.
        std::uint32_t lastRefusal = kNone;  ///< Of the ears that this corner lies in.
    };

    struct Candidate {
        double bound;
        std::uint32_t tip;
        std::uint32_t version;
        std::uint32_t scoredAt;  ///< How many corners remained when `bound` was the very score.

        bool operator<(const Candidate& other) const {
            return bound < other.bound || (bound == other.bound && tip > other.tip);
        }
    };

    struct Refusal {
        Candidate candidate;
        std::uint32_t earlier;
    };

    struct Ear;

    Ear EarAt(std::uint32_t tip) const;
    bool IsConvex(const Ear& ear) const;
    std::optional<std::uint32_t> CornerInside(const Ear& ear) const;
    double Score(const Ear& ear, double bound) const;

    void Enqueue(const Candidate& candidate);
    void Propose(std::uint32_t tip);
    std::uint32_t ChooseEar();
    void Remove(std::uint32_t tip);

    std::span<const Point2> outline_;
    Touching touching_{};
    double winding_ = 1;  ///< 1 for a counter-clockwise outline, else -1.
    std::uint32_t first_ = 0;
    std::uint32_t remaining_ = 0;
    std::vector<Corner> corners_;
    std::vector<Candidate> heap_;
    std::vector<Refusal> refusals_;
    CornerTree tree_;
};

}  // namespace satchel::spatialquery
