/*
 * Checks ear clipping in two ways. Small and random outlines must give exactly the triples of a
 * slow reference that scores every corner again for each ear. Larger or degenerate ones must give
 * the right number of triangles and cover the outline's area once. Outlines are 2D points that a
 * wrapper lifts into 3D, so the triples index the same corners in both.
 */
#include "spatialquery/triangulation.h"

#include <algorithm>
#include <numbers>
#include <numeric>
#include <random>

#include <gmock/gmock.h>

namespace satchel::spatialquery {
namespace {

using Outline = std::vector<Point2>;
using Triples = std::vector<CornerTriple>;

// Twice the signed area of a, b, c: positive when they turn left with y up, zero when they lie in
// line.
double Turn(Point2 a, Point2 b, Point2 c) { return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); }

// Adds a fan of signed triangles from corner 0, so what a concave outline leaves out cancels.
// Negative for a clockwise outline, 0 below three corners.
double TwiceArea(const Outline& outline) {
    double area = 0;
    for (std::size_t i = 2; i < outline.size(); ++i) area += Turn(outline[0], outline[i - 1], outline[i]);
    return area;
}

/// The rule for choosing ears, followed to the letter in cubic time.
Triples ClipSlowly(const Outline& outline) {
    // Rates a triangle by area over squared edge lengths, whatever its size. Coincident corners
    // would give 0 / 0, so they rate 0.
    const auto quality = [](Point2 p, Point2 q, Point2 r) {
        const auto squared = [](Point2 a, Point2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
        const double edges = squared(p, r) + squared(p, q) + squared(q, r);
        return edges == 0 ? 0 : std::abs(Turn(p, q, r)) / edges;
    };
    const double sign = TwiceArea(outline) >= 0 ? 1 : -1;
    // A reflex corner 0 swaps the last two indices of every triple, as in {0, 2, 1}.
    const bool flip = sign * Turn(outline.back(), outline[0], outline[1]) < 0;
    std::vector<std::uint32_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0U);
    const auto at = [&](std::size_t place) { return left[place % left.size()]; };

    Triples triples;
    for (std::size_t count = left.size(); count >= 3; --count) {
        double best = -1;
        // The last three need no scoring; taking place 1 makes the triple start at the first
        // corner left.
        std::size_t chosen = count == 3 ? 1 : 0;
        for (std::size_t tip = 0; tip < count && count > 3; ++tip) {
            const Point2 p = outline[at(tip + count - 1)], c = outline[at(tip)], n = outline[at(tip + 1)];
            bool isEar = sign * Turn(p, c, n) >= 0;
            double other = -1;
            for (std::size_t step = 2; step < count - 1; ++step) {
                const Point2 v = outline[at(tip + step)];
                // Only a corner strictly inside blocks the ear. One on an edge gives a turn of 0
                // and does not.
                isEar &= !(sign * Turn(c, p, v) < 0 && sign * Turn(p, n, v) < 0 && sign * Turn(n, c, v) < 0);
                other = std::max(other, quality(p, v, n));
            }
            // An ear counts no more than the best triangle across its diagonal from p to n. In the
            // short diagonal case below, tip 1 scores 4 / 14 and tip 0 only 4 / 26. Comparing with
            // > keeps the first of equals.
            const double score = std::min(other, quality(p, c, n));
            if (isEar && score > best) std::tie(best, chosen) = std::pair{score, tip};
        }
        triples.push_back({at(chosen + count - 1), at(chosen + (flip ? 1 : 0)), at(chosen + (flip ? 0 : 1))});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    return triples;
}

template <class Radius>
Outline Round(int corners, const Radius& radiusAt) {
    Outline outline;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * std::numbers::pi * i / corners, radius = radiusAt(i);
        outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return outline;
}

/// Columns of random heights on a grid, so that many corners lie in line.
Outline Skyline(int columns, std::mt19937& random) {
    // The base runs right to left and the roofs left to right, so the outline is clockwise and its
    // area negative.
    Outline outline{{static_cast<double>(columns), 0}, {0, 0}};
    for (int column = 0; column < columns; ++column) {
        const auto height = static_cast<double>(1 + random() % 4);
        if (outline.back().y != height) outline.push_back({column + 0.0, height});
        outline.push_back({column + 1.0, height});
    }
    return outline;
}

Triples Triangulate(const Outline& outline, Vec3d xAxis = {1, 0, 0}, Vec3d yAxis = {0, 1, 0}) {
    std::vector<Vec3d> corners;
    for (const auto [x, y] : outline) corners.push_back(x * xAxis + y * yAxis);
    EarClipTriangulator triangulator;
    const auto triples = triangulator.Triangulate(corners);
    return {triples.begin(), triples.end()};
}

// Absolute areas keep a triangle outside the outline from cancelling out. Needs three corners and
// an area other than 0.
void ExpectExactCover(const Outline& outline, const Triples& triples) {
    double covered = 0;
    for (const auto [a, b, c] : triples) covered += std::abs(Turn(outline[a], outline[b], outline[c]));
    EXPECT_EQ(triples.size(), outline.size() - 2);
    EXPECT_NEAR(covered / std::abs(TwiceArea(outline)), 1, 1e-9);
}

TEST(Triangulation, SplitsSmallPolygons) {
    EXPECT_THAT(Triangulate({{0, 0}, {1, 0}}), testing::IsEmpty());
    EXPECT_EQ(Triangulate({{0, 0}, {1, 0}, {0, 1}}), (Triples{{0, 1, 2}}));
    EXPECT_EQ(Triangulate({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), (Triples{{3, 0, 1}, {1, 2, 3}})) << "a tie";
    EXPECT_EQ(Triangulate({{0, -1}, {2, 0}, {0, 1}, {-2, 0}}), (Triples{{0, 1, 2}, {0, 2, 3}})) << "the short diagonal";
    EXPECT_EQ(Triangulate({{0, 1}, {2, 0}, {0, 3}, {-2, 0}}), (Triples{{0, 2, 1}, {0, 3, 2}})) << "corner 0 is reflex";
    EXPECT_EQ(Triangulate(Outline(5, {1, 1})), (Triples{{4, 0, 1}, {4, 1, 2}, {2, 3, 4}})) << "no area";
}

TEST(Triangulation, ChoosesTheEarsThatScoringThemAllWould) {
    std::mt19937 random{1};
    std::uniform_real_distribution<double> radius{0.2, 1};
    // Reused for all outlines, so anything left over from one would show in the next.
    EarClipper clipper;
    Triples triples;
    for (int round = 0; round < 60; ++round) {
        const int corners = 4 + round;
        Outline tangle = Round(corners, [&](int) { return radius(random); });
        std::ranges::shuffle(tangle, random);
        for (const Outline& outline :
             {Round(corners, [](int) { return 1; }), Round(corners, [&](int) { return radius(random); }),
              Round(corners, [](int i) { return 1 + i / 2 % 2 * 0.1; }), Skyline(corners / 2, random), tangle}) {
            clipper.Clip(outline, Touching::Allowed, triples);
            ASSERT_EQ(triples, ClipSlowly(outline)) << "round " << round;
        }
    }
}

TEST(Triangulation, NeverCoversWhatIsOutsideAnOutlineOnAGrid) {
    std::mt19937 random{2};
    for (int round = 0; round < 300; ++round) {
        const Outline skyline = Skyline(2 + round % 24, random);
        ExpectExactCover(skyline, Triangulate(skyline));
        // As a wall that is seen edge-on from above, which is the direction in which it is thinnest.
        ExpectExactCover(skyline, Triangulate(skyline, {3, 0, 3}, {0, 1, 0}));
    }
    // A 3 by 3 square with a 1 by 1 hole, joined by a bridge from (0, 0) to (1, 1) whose ends
    // appear twice: 10 corners, 8 triangles, area 8.
    const Outline keyhole{{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}};
    ExpectExactCover(keyhole, Triangulate(keyhole));
}

TEST(Triangulation, CopesWithThousandsOfCorners) {
    // Too many corners for the cubic reference, so only the cover is checked.
    const Outline star = Round(5000, [](int i) { return 1 + i % 2; });
    ExpectExactCover(star, Triangulate(star));
}

}  // namespace
}  // namespace satchel::spatialquery
