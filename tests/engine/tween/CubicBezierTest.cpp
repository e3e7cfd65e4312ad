/*
 * Checks a cubic curve's points and unit directions, then a tween that carries both along the
 * curve. The arc's two middle control points coincide, which keeps the expected numbers easy to
 * work out by hand.
 */
#include "engine/tween/CubicBezier.h"

#include "TweenTesting.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The effects path shape: from, mid, mid, to.
const CubicBezier kArc{{0, 0, 0}, {50, 100, 0}, {50, 100, 0}, {100, 0, 0}};

} // namespace

TEST(CubicBezier, PointsAndDirections) {
    ExpectNear(kArc.PointAt(0), kArc.p0);
    EXPECT_EQ(kArc.PointAt(1), kArc.p3);
    // At one half the weights are 1, 3, 3, 1 over 8: x is (150 + 150 + 100) / 8 = 50 and y is (300
    // + 300) / 8 = 75.
    ExpectNear(kArc.PointAt(0.5f), {50, 75, 0});
    ExpectNear(kArc.DirectionAt(0.5f), {1, 0, 0});
    ExpectNear(kArc.DirectionAt(0), Vec3{1, 2, 0}.Normalized());
    ExpectNear(kArc.DirectionAt(1), Vec3{1, -2, 0}.Normalized());
}

TEST(CubicBezier, DirectionWhereTheCurveStallsOnAControlPoint) {
    // Control points on the ends (a, c, b, b and a, a, c, b) stop the first derivative there.
    CubicBezier arrive{{0, 0, 0}, {0, 100, 0}, {100, 0, 0}, {100, 0, 0}};
    // The last two points coincide, so the direction is taken from the control point before them:
    // (100, 0) - (0, 100) points along (1, -1).
    ExpectNear(arrive.DirectionAt(1), Vec3{1, -1, 0}.Normalized());
    CubicBezier leave{{0, 0, 0}, {0, 0, 0}, {0, 100, 0}, {100, 100, 0}};
    ExpectNear(leave.DirectionAt(0), {0, 1, 0});
    CubicBezier point{{3, 3, 3}, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}};
    // Four equal points have no direction; the result is a default Vec3.
    EXPECT_EQ(point.DirectionAt(0.5f), Vec3{});
}

TEST(PathTween, MovesAlongTheCurveWithItsEaseAndEndsOnTheLastPoint) {
    Tweens tweens;
    Vec3 position, direction;
    bool done = false;
    tweens.Path(kArc, 0.5f, [&](const Vec3& p, const Vec3& d) { return position = p, direction = d, true; })
        .SetEase(Ease::InQuad)
        .OnComplete([&] { done = true; });
    rb::testing::Step(tweens, 15);
    // Fifteen of thirty frames is a time share of 0.5, which InQuad turns into 0.25; point and
    // direction both use the eased share.
    ExpectNear(position, kArc.PointAt(0.25f));
    ExpectNear(direction, kArc.DirectionAt(0.25f));
    rb::testing::Step(tweens, 15);
    EXPECT_EQ(position, kArc.p3);
    EXPECT_TRUE(done);
}
