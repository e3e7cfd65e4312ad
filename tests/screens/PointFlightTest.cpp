/*
 * Tests the arithmetic behind points flying across the screen, and the building of icon paths. The
 * flight takes a control point beside the straight line and follows a curve from start to end past
 * it, with eases that may leave the range from 0 to 1. All of it is pure calculation, so no engine
 * is started.
 */
#include "engine/tween/Ease.h"
#include "screens/CategoryIcon.h"
#include "screens/UIEffects.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace rb;

namespace {

TEST(PointFlight, TheAddedEasesAreUsedWithoutClamping) {
    struct Case {
        Ease ease;
        float t;
        float progress;
    };
    const Case cases[] = {
        {Ease::CocosEaseIn, 0.5f, 0.25f},
        {Ease::CocosEaseOut, 0.5f, std::pow(0.5f, 10.f / 3.f)},
        {Ease::CocosBackEaseIn, 0.3f, -0.08020f},
        {Ease::CocosBackEaseOut, 0.8f, 1.04645f},
        {Ease::CocosBackEaseIn, 1, 1},
        {Ease::CocosBackEaseOut, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EaseProgress(c.ease, c.t), c.progress, 1e-4f);
        // A tween's value overshoots with the curve.
        EXPECT_NEAR(Evaluate(c.ease, 10, 20, c.t), 10 + 10 * c.progress, 1e-3f);
    }
}

// The control point is the middle of the line moved by r to its left. From (0, 0) to (100, 0) the
// middle is (50, 0), and 200 to the left gives (50, 200). With equal ends there is no direction to
// normalise, so the point itself is returned.
TEST(PointFlight, ThePathBendsToTheLeftOfItsDirection) {
    struct Case {
        Vec2 a, b;
        float r;
        Vec2 control;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 200, {50, 200}},   // heading right: bends up
        {{0, 0}, {0, -100}, 300, {300, -50}}, // heading down: bends right
        {{5, 5}, {5, 5}, 250, {5, 5}},        // no direction: no bend
    };
    for (const Case& c : cases) {
        const Vec2 control = UIEffects::ControlPoint(c.a, c.b, c.r);
        EXPECT_NEAR(control.x, c.control.x, 1e-3f);
        EXPECT_NEAR(control.y, c.control.y, 1e-3f);
    }
}

TEST(PointFlight, TheCurveRunsFromStartToEndThroughTheControlSide) {
    const Vec2 a{0, 0}, b{100, 0};
    const Vec2 c = UIEffects::ControlPoint(a, b, 200);
    const float vs[] = {0, 0.25f, 0.5f, 1};
    // The values fit a cubic Bezier curve whose last two points are both b. At 0.5 the weights are
    // 1/8 for a, 3/8 for c and 1/2 for b, so x = 18.75 + 50 = 68.75 and y = 3/8 * 200 = 75.
    const Vec2 expected[] = {{0, 0}, {36.71875f, 84.375f}, {68.75f, 75}, {100, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(vs[i]);
        const Vec2 p = UIEffects::PathPoint(a, c, b, vs[i]);
        EXPECT_NEAR(p.x, expected[i].x, 1e-3f);
        EXPECT_NEAR(p.y, expected[i].y, 1e-3f);
    }
}

TEST(CategoryIcons, OnlyPlainNamesReachTheIconFolder) {
    EXPECT_EQ(CategoryIcon("basics"), "images/category_icons/basics");
    EXPECT_EQ(CategoryIcon("cat_iq-2"), "images/category_icons/cat_iq-2");
    // A slash, a dot or a space anywhere refuses the whole name; nothing is stripped to make it
    // fit.
    for (const char* name : {"", "../strings/en", "a/b", "x.png", "a b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CategoryIcon(name), "");
    }
}

} // namespace
