/*
 * Checks the instancer's numeric parts against independent answers: known hash values, the
 * standard library's twister, the host's rotation matrices, a brute-force search and positions
 * worked out by hand. Most of the tests need no host. The motion cache does, because it samples an
 * item through ItemInfo; a modifier on that item counts the queries, which tells cached samples
 * from new ones.
 */
#include <numeric>
#include <random>

#include "instancer/distributions/object_geometry.h"
#include "instancer/motion_cache.h"
#include "instancer/random.h"
#include "instancer/scatter/kd_tree.h"
#include "instancer/scatter/surface_walk.h"
#include "instancer/scatter/twister.h"
#include "standin/core/services.h"
#include "standin/core/threads.h"
#include "standin/scene/scene.h"
#include "support/numbers.h"
#include "tests/harness/test_host.h"

namespace satchel::instancer {
namespace {

using standin::IsNear;
using standin::Vec;

TEST(Random, HashesAndTwisterGiveThePublishedNumbers) {
    EXPECT_EQ(WangHash32(0), 3232319850U);
    EXPECT_EQ(WangHash32(1), 663891101U);
    // The factors are given by their bits, so that the exact comparison does not hang on how a
    // decimal literal is rounded.
    EXPECT_EQ(WangHashUnitFloat(1), 663891101.0F * std::bit_cast<float>(0x2F7FFFFE) + std::bit_cast<float>(0x2EFFFFFE));
    // In single precision: the hash rounds to 663891072 on its way to a float.
    EXPECT_EQ(WangHashFraction(1), 663891072 / 0x1p32);
    for (const std::uint32_t seed : {0U, 5489U, 0x10000007U, 0xFFFFFFFFU}) {
        std::mt19937 twister{seed};
        // Both generators advance together, so the order of the draws is checked as well as their
        // values.
        for (const std::uint32_t draw : FirstTwisterDraws(seed)) EXPECT_EQ(draw, twister());
    }
}

TEST(Rotation, AnglesSurviveTheMatrixEvenStraightUp) {
    for (const Vec3d rotation : {Vec3d{0.3, -0.7, 2.1}, {-3, 1.2, -0.4}, {0.5, kPi / 2, 0.25}, {1, 2.5, 0}}) {
        const standin::Matrix expected = standin::RotationMatrix({rotation.x, rotation.y, rotation.z});
        // Compares matrices, not angles, since several sets of angles describe one rotation: at a
        // pitch of kPi / 2 heading and bank turn about the same axis, and a pitch of 2.5 can come
        // back in another form.
        const Matrix3 again = HpbMatrix(HpbFromMatrix(HpbMatrix(rotation)));
        for (int row = 0; row < 3; ++row) EXPECT_THAT(again[row], IsNear(expected[row]));
    }
    // Straight up leaves the heading open, and 0 is expected. The negative zero matters: a bare
    // atan2(0, -0.0) would give kPi.
    EXPECT_THAT(HeadingPitchFromDirection({0, 2, -0.0}), IsNear({0, -kPi / 2, 0}));
    EXPECT_THAT(HeadingPitchFromDirection({}), IsNear({}));
}

TEST(Rotation, NearestSolutionWrapsFlipsAndEndsOnAnyAngle) {
    // 3.1 is 6.2 away from -3.1, but a full turn less is about -3.18 and only 0.08 away. The bank
    // loses ten full turns.
    EXPECT_THAT(NearestEulerSolution({3.1, 0, 20 * kPi}, {-3.1, 0, 0}), IsNear({3.1 - 2 * kPi, 0, 0}));
    // Adding half a turn to heading and bank and taking the pitch from kPi gives the same
    // rotation. Here that yields a pitch of about 1.64, close to the wanted 1.6.
    EXPECT_THAT(NearestEulerSolution({kPi, 1.5, kPi}, {0, 1.6, 0}), IsNear({0, kPi - 1.5, 0}));
    // Near 1e17 neighbouring doubles are 16 apart, so subtracting 2 * kPi changes nothing, and a
    // loop that wrapped the angle in this way would never end.
    for (const double angle : {1e17, -1e300, double{INFINITY}, double{NAN}}) {
        EXPECT_EQ(NearestEulerSolution({angle, 0.5, 0}, {0, 0.5, angle}).y, 0.5);
    }
}

TEST(MotionCache, BlendsBetweenSamplesOnAnyThreadAtAnyTime) {
    const standin::Host host;
    standin::Item& item = standin::AddItem(ItemType::Object, "Item");
    std::atomic<int> queries = 0;
    item.modifier = [&](double time, standin::Pose& pose) {
        ++queries;
        pose.position = {time * time, 0, 0};
        pose.rotation = {time < 0.025 ? -3.1 : 3.1, 0, 0};
    };
    MotionSampleCache cache{*standin::FindService<ItemInfo>()};
    cache.ResetMotionCache(1, 0);
    cache.PrefillMotionSamples(item.id, 0);
    // Prefilling at time 0 takes samples 0 and 1, hence the division by two. The exchange also
    // resets the counter for the checks below.
    const int perSample = queries.exchange(0) / 2;

    EXPECT_THAT(cache.SampleItemMotion(item.id, 0.05).position, IsNear({0.0025, 0, 0}));
    const MotionSample halfway = cache.SampleItemMotion(item.id, 0.025);
    // The blend is linear between the samples 0 and 0.0025; the modifier itself would give
    // 0.000625 at this time.
    EXPECT_THAT(halfway.position, IsNear({0.00125, 0, 0}));
    EXPECT_THAT(halfway.rotation, IsNear({-kPi, 0, 0})) << "the short way round";
    EXPECT_EQ(queries, 0);

    standin::ParallelFor(400, [&](int i) {
        // The integer division comes first, so eight calls in a row share a time and the 400 calls
        // ask for 50 samples, possibly from several threads at once.
        const double time = -1 - i / 8 * 0.05;
        EXPECT_NEAR(cache.SampleItemMotion(item.id, time).position.x, time * time, 1e-4);
    });
    EXPECT_EQ(queries, 50 * perSample) << "each sample is filled once";

    for (const double time : {1e300, -1e300, double{NAN}}) {
        cache.PrefillMotionSamples(item.id, time);
        EXPECT_TRUE(std::isfinite(cache.SampleItemMotion(item.id, time).position.x));
    }
}

TEST(MotionCache, SnapsToNearSamplesAndBlendsUnitAxesToUnitLength) {
    const standin::Host host;
    standin::Item& item = standin::AddItem(ItemType::Object, "Item");
    std::atomic<int> queries = 0;
    // A quarter turn of heading between the first two samples, stretched along the item's own x.
    item.modifier = [&](double time, standin::Pose& pose) {
        ++queries;
        pose.position = {time, 0, 0};
        pose.rotation = {time < 0.025 ? 0 : kPi / 2, 0, 0};
        pose.scaling = {2, 1, 1};
    };
    MotionSampleCache cache{*standin::FindService<ItemInfo>()};
    cache.ResetMotionCache(1, 0);
    // 20 samples a second: up to 0.15 s that is samples 0 to 3, and one more.
    cache.PrefillMotionSamples(item.id, 0.15);
    queries = 0;
    // Samples are taken at times in single precision. 0.05F differs from 0.05 by about 7e-10,
    // which the tolerance of 1e-12 below would notice.
    const double second = 0.05F;

    const struct {
        double place;  ///< In samples.
        double x;
        double heading;
    } places[] = {
        {1.0 / 2048, 0, 0}, {3.0 / 2048, 3.0 / 2048 * second, 3.0 / 2048 * kPi / 2}, {1 - 1.0 / 2048, second, kPi / 2}};
    // Within 1/2048 of a sample the cache returns that sample as it is; at 3/2048 it already
    // blends.
    for (const auto& [place, x, heading] : places) {
        const MotionSample sample = cache.SampleItemMotion(item.id, place / 20);
        EXPECT_NEAR(sample.position.x, x, 1e-12) << place;
        EXPECT_NEAR(sample.rotation.x, heading, 1e-9) << place;
    }

    const double half = std::sqrt(0.5);
    const MotionSample halfway = cache.SampleItemMotion(item.id, 0.025);
    EXPECT_THAT(halfway.rotation, IsNear({kPi / 4, 0, 0}));
    // The right axis goes from (2, 0, 0) to (0, 0, -2), and the plain average is (1, 0, -1). The
    // unit axes average to (0.5, 0, -0.5), which is then stretched to length 1.
    EXPECT_THAT(halfway.axes.right, IsNear({1, 0, -1})) << "blended as they are";
    EXPECT_THAT(halfway.unitAxes.right, IsNear({half, 0, -half})) << "blended, then of unit length again";
    EXPECT_THAT(halfway.worldAxes.right, IsNear({0.25, 0, 0.5}));
    EXPECT_THAT(halfway.worldAxes.forward, IsNear({-0.25, 0, 0.5}));
    EXPECT_THAT(halfway.scaledWorldAxes.right, IsNear({half, 0, half}));
    EXPECT_THAT(halfway.scaledWorldAxes.forward, IsNear({-half, 0, half}));

    cache.SampleItemMotion(item.id, 0.2);
    EXPECT_EQ(queries, 0) << "sample 4 was taken in advance";
    cache.SampleItemMotion(item.id, 0.25);
    EXPECT_GT(queries, 0) << "sample 5 was not";
}

TEST(MotionTransforms, InterpolateAndMirrorBeyondTheEnd) {
    double matrices[3][4][4]{};
    matrices[1][3][0] = 1;
    matrices[2][3][0] = 5;
    // The matrices move x to 0, 1 and 5 at the fractions 0, 0.5 and 1. Past the end the motion is
    // mirrored through its last point: 1.25 gives 2 * 5 - 3 = 7, where 3 is the value at 0.75. At
    // 3 the mirrored fraction is held at the start, which gives 10.
    for (const auto& [fraction, x] : {std::pair{0.0, 0.0}, {0.25, 0.5}, {0.75, 3}, {1, 5}, {1.25, 7}, {3, 10}}) {
        EXPECT_EQ(InterpolateMotion({3, matrices}, {}, fraction).x, x);
    }
}

std::vector<std::uint32_t> Around(std::span<const SurfacePointRecord> points, Vec3f centre, float radiusSquared) {
    PointKdTree tree;
    tree.PointKdTreeBuild(points);
    std::vector<std::uint32_t> found;
    tree.PointKdTreeRadius(centre, radiusSquared, found);
    return found;
}

TEST(KdTree, FindsWhatBruteForceFindsUpToItsLimit) {
    std::mt19937 random{1};
    const auto draw = [&] { return static_cast<float>(random() % 10'000'000) / 1e7F; };
    std::vector<SurfacePointRecord> points(700);
    for (auto& point : points) point.Position = {draw(), draw(), draw()};
    // A point that is not a number must not upset the tree. The brute-force search leaves it out,
    // since its comparison with NaN is false.
    points[5].Position.y = NAN;

    for (int query = 0; query < 20; ++query) {
        const Vec3f centre{draw(), draw(), draw()};
        std::vector<std::uint32_t> near;
        for (std::uint32_t i = 0; i < points.size(); ++i) {
            if (Length(points[i].Position - centre) < 0.2F) near.push_back(i);
        }
        const auto found = Around(points, centre, 0.04F);
        // The tree may return more than the exact answer, but not less. The bound after it makes
        // sure that the tree does narrow the search.
        EXPECT_THAT(found, testing::IsSupersetOf(near));
        EXPECT_LT(found.size(), points.size() / 4);
    }
    // The radius of 10 covers the whole unit cube, so the result stops at the limit and not for
    // want of points.
    EXPECT_EQ(Around(points, {}, 100).size(), 512U);
}

TEST(KdTree, KeepsOnlyTheLastOfThePointsOnASplit) {
    const SurfacePointRecord line[] = {{{1, 0, 0}}, {{0, 0, 0}}, {{1, 0.1F, 0}}, {{2, 0, 0}}, {{1, 0.2F, 0}}};
    // Points 0, 2 and 4 share x = 1, where the tree splits, and only 4 is kept; 1 and 3 lie on
    // either side. Nine equal points shrink to the last one in the same way.
    EXPECT_THAT(Around(line, {0.5F, 0, 0}, 100), testing::ElementsAre(4, 1, 3));
    EXPECT_THAT(Around(std::vector<SurfacePointRecord>(9), {0, 0, 1}, 100), testing::ElementsAre(8));
}

/// Unit squares facing up, in a row along x.
std::vector<SurfacePolygonRecord> Strip(int length) {
    // Has its full size from the start, because the loop takes the address of the next polygon
    // before that one is filled in.
    std::vector<SurfacePolygonRecord> strip(length);
    for (int i = 0; i < length; ++i) {
        const auto x = static_cast<float>(i);
        strip[i] = {
            .VertexCount = 4,
            .BasePositions = {{x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}},
            .PolygonNormal = {0, 1, 0},
            .EdgeNeighbours = {i > 0 ? &strip[i - 1] : nullptr, nullptr, i + 1 < length ? &strip[i + 1] : nullptr}};
    }
    // Returning the vector keeps its buffer, so the neighbour pointers stay valid. In a copy they
    // would still point into the original.
    return strip;
}

/// Turns by a third of a full turn about (1, 1, 1) as often as asked, so that up becomes z and then x.
Vec3f Turned(Vec3f v, int turns) {
    for (int turn = 0; turn < turns; ++turn) v = {v.z, v.x, v.y};
    return v;
}

Vec Turned(Vec v, int turns) {
    const Vec3f turned =
        Turned(Vec3f{static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}, turns);
    return {turned.x, turned.y, turned.z};
}

void Turn(std::vector<SurfacePolygonRecord>& polygons, int turns) {
    for (SurfacePolygonRecord& polygon : polygons) {
        // Corners and normal must turn together, or the normal would no longer stand on its
        // polygon. The neighbour pointers need no change.
        for (Vec3f& corner : polygon.BasePositions) corner = Turned(corner, turns);
        polygon.PolygonNormal = Turned(polygon.PolygonNormal, turns);
    }
}

// The polygons face y, then z, then x, and each is seen along its own normal.
TEST(SurfaceWalk, CrossesPolygonsButNeitherBordersNorTooMany) {
    // The walk starts at (0.5, 0, 0.5) on the first square. The 7 along the normal is dropped. A
    // move across a border without a neighbour leaves the point where it was, and so does one of
    // 65 crossings, while 64 still succeed.
    const struct {
        Vec3f move;
        Vec end;
        int polygon;
    } cases[] = {{{0.25F, 7, 0}, {0.75, 0, 0.5}, 0}, {{1, 0, 0}, {1.5, 0, 0.5}, 1},
                 {{5, 0, 0.25F}, {5.5, 0, 0.75}, 5}, {{0, 0, 1}, {0.5, 0, 0.5}, 0},
                 {{64, 0, 0}, {64.5, 0, 0.5}, 64},   {{65, 0, 0}, {0.5, 0, 0.5}, 0}};
    for (int turns = 0; turns < 3; ++turns) {
        auto strip = Strip(100);
        Turn(strip, turns);
        for (const auto& [move, end, polygon] : cases) {
            SurfacePointRecord point{Turned(Vec3f{0.5F, 0, 0.5F}, turns), strip.data()};
            WalkSurfacePoint(point, Turned(move, turns));
            EXPECT_THAT(point.Position, IsNear(Turned(end, turns))) << turns;
            EXPECT_EQ(point.Polygon, &strip[polygon]) << turns;
        }
    }
}

TEST(SurfaceWalk, TurnsTheRestOfAMoveAgainstTheFold) {
    const float angle = 0.5F;
    const Vec3f slope{std::cos(angle), std::sin(angle), 0};
    // Half of the move reaches the shared edge at x = 1. The other half goes on up the slope by
    // 0.5 * cos(1), about 0.27: its direction is tilted down by the angle and then projected onto
    // a slope that rises by it.
    const Vec3f end = Vec3f{1, 0, 0.5F} + slope * (0.5F * std::cos(2 * angle));
    for (int turns = 0; turns < 3; ++turns) {
        auto strip = Strip(2);
        // Moves only the far corners, so that the squares still meet at their shared edge; the new
        // normal is at right angles to the slope.
        strip[1].BasePositions[2] = strip[1].BasePositions[1] + slope;
        strip[1].BasePositions[3] = strip[1].BasePositions[0] + slope;
        strip[1].PolygonNormal = {-slope.y, slope.x, 0};
        Turn(strip, turns);

        SurfacePointRecord point{Turned(Vec3f{0.5F, 0, 0.5F}, turns), strip.data()};
        WalkSurfacePoint(point, Turned(Vec3f{1, 0, 0}, turns));
        EXPECT_THAT(point.Position, IsNear(Turned(Vec{end.x, end.y, end.z}, turns))) << turns;
        EXPECT_EQ(point.Polygon, &strip[1]) << turns;
    }
}

}  // namespace
}  // namespace satchel::instancer
