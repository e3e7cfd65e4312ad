/*
 * Tests touch controls: scaling by drag or pinch, swipes that turn gravity, clicks, tap reactions
 * and a dragged item that grows near its slot. Input enters at three levels: fixture calls such as
 * Press and Drag with world positions, raw touches on the runner in pixels, and pointer events
 * raised directly on Game. Raw touches need a frame stepped before their effect is read. Scale and
 * click results build up within a test, so later expected values depend on earlier steps.
 */
#include "BlockScene.h"
#include "blocks/CompleteOnNTaps.h"
#include "blocks/DestroyOnTap.h"
#include "blocks/TouchableDress.h"
#include "blocks/UserControl_ChangeGravity.h"
#include "blocks/UserControl_Click.h"
#include "blocks/UserControl_ScaleObject.h"
#include "blocks/VisibleOnlyWhenTap.h"

using namespace rb;
using rb::testing::BlockScene;

namespace {

class ScaleAndSwipeTest : public BlockScene {};

// A comma stands before the placeholder, so the text put there must hold at least one field to
// keep the JSON valid.
constexpr const char* kScaleBox =
    R"({"name": "Box", "components": [{"type": "SpriteRenderer", "sprite": "images/square"}]},
  {"name": "Scaler", "components": [{"type": "UserControl_ScaleObject", "targetObject": "Box", %s}]})";

std::string ScaleScene(const std::string& fields) {
    std::string s = kScaleBox;
    // Swaps the two placeholder characters for the fields. This is plain text replacement, so
    // percent signs or quotes in the fields need no escaping.
    s.replace(s.find("%s"), 2, fields);
    return s;
}

TEST_F(ScaleAndSwipeTest, AxisOptionsAndPerAxisClampsShapeTheScale) {
    struct Case {
        const char* fields;
        float fx, fy;
        Vec3 scale;
    };
    // Columns are the settings, the x and y factors asked for, and the resulting scale of a box
    // that starts at 1. A frozen axis is left out when the uniform factor is chosen: with x
    // frozen, factors 2 and 0.5 give 0.5 for both. Clamping then works on each axis alone, which
    // is how a uniform 2 ends as 1.5 by 2. A negative scale is allowed if the lower bound permits
    // it.
    const Case cases[] = {
        {R"("sensivity": 1)", 2, 0.5f, {2, 0.5f, 1}},
        {R"("freezeXScale": true)", 2, 0.5f, {1, 0.5f, 1}},
        {R"("uniformScale": true)", 2, 0.5f, {2, 2, 1}}, // the larger factor for both
        {R"("uniformScale": true, "freezeXScale": true)", 2, 0.5f, {0.5f, 0.5f, 1}},
        {R"("uniformScale": true, "freezeYScale": true)", 0.5f, 3, {0.5f, 0.5f, 1}},
        {R"("uniformScale": true, "maxScale": [1.5, 3, 3])", 2, 1, {1.5f, 2, 1}}, // clamped after
        {R"("minScale": [0.8, -100, 0])", 0.5f, -1, {0.8f, -1, 1}},
        {R"("minScale": [2, 0, 0], "maxScale": [1, 5, 5])",
         3,
         1,
         {1, 1, 1}}, // crossed bounds: the upper wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Load(ScaleScene(c.fields));
        Vec3 s = Get<UserControl_ScaleObject>("Scaler").ScaleFor(c.fx, c.fy);
        EXPECT_FLOAT_EQ(s.x, c.scale.x);
        EXPECT_FLOAT_EQ(s.y, c.scale.y);
        EXPECT_FLOAT_EQ(s.z, c.scale.z);
    }
}

TEST_F(ScaleAndSwipeTest, AOneFingerDragScalesByTheRatioOfDistancesFromTheCentre) {
    Load(ScaleScene(R"("sensivity": 2)"));
    Transform& box = Find("Box").GetTransform();
    Press({10, 8, 0}); // inside the 32-unit square
    Drag({15, 8, 0});  // x lever 10 -> 10 + 5 * 2 = 20; y grabbed... at 8, unmoved
    EXPECT_FLOAT_EQ(box.LocalScale().x, 2);
    EXPECT_FLOAT_EQ(box.LocalScale().y, 1);
    Release({15, 8, 0});
    // On y the lever is 12 and the drag adds 3 * 2 = 6, so the factor is 18 / 12 = 1.5. A ratio on
    // x would divide by zero.
    Press({0, 12, 0}); // level with the centre on x: that axis has no lever and keeps its scale
    Drag({6, 15, 0});
    EXPECT_FLOAT_EQ(box.LocalScale().x, 2);
    EXPECT_FLOAT_EQ(box.LocalScale().y, 1.5f);
    Release({6, 15, 0});
    // The box is now 64 by 48 units around the origin, so this point lies well outside it.
    Press({100, 100, 0}); // far off: no grab
    Drag({200, 200, 0});
    EXPECT_FLOAT_EQ(box.LocalScale().x, 2);
}

TEST_F(ScaleAndSwipeTest, APinchStartsWithExactlyTwoFingersAndAThirdEndsIt) {
    Load(ScaleScene(R"("use2Fingers": true)"));
    Transform& box = Find("Box").GetTransform();
    runner.TouchDown(0, {300, 500});
    runner.Step();
    runner.TouchDown(1, {340, 500});
    runner.Step(); // the pinch starts measuring here: 40 px
    runner.TouchMove(0, {280, 500});
    runner.TouchMove(1, {360, 500});
    // The fingers are now 80 px apart instead of 40, which doubles both axes even though they
    // moved along x only.
    runner.Step();
    EXPECT_FLOAT_EQ(box.LocalScale().x, 2);
    EXPECT_FLOAT_EQ(box.LocalScale().y, 2);
    runner.TouchDown(2, {100, 100});
    runner.Step();
    // Widens the gap while three fingers are down; the scale must not follow.
    runner.TouchMove(1, {400, 500});
    runner.Step();
    EXPECT_FLOAT_EQ(box.LocalScale().x, 2) << "three fingers are no pinch";
    runner.TouchUp(2, {100, 100});
    runner.Step(2); // the lifted finger is listed as ended for a frame; then two again, a new pinch
    // The new pinch began at a gap of 400 - 280 = 120 px and now spans 240, so the scale of 2
    // doubles to 4. Measuring from the first pinch's 40 px would give 6 instead.
    runner.TouchMove(1, {520, 500});
    runner.Step();
    EXPECT_FLOAT_EQ(box.LocalScale().x, 4);
}

TEST(SwipeDirection, TheLongerAxisWinsAndATieGoesVertical) {
    struct Case {
        Vec2 d, direction;
    };
    // Lengths are compared without their signs, then the winning axis keeps its sign: (-5, 4) goes
    // left because 5 is more than 4, and (-3, -3) is a tie and goes down.
    const Case cases[] = {{{5, 1}, {1, 0}},   {{-5, 4}, {-1, 0}}, {{1, 5}, {0, 1}},
                          {{2, -3}, {0, -1}}, {{3, 3}, {0, 1}},   {{-3, -3}, {0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.d.x << ", " << c.d.y);
        Vec2 got = UserControl_ChangeGravity::SwipeDirection(c.d);
        EXPECT_EQ(got.x, c.direction.x);
        EXPECT_EQ(got.y, c.direction.y);
    }
}

TEST_F(ScaleAndSwipeTest, EachTouchTurnsGravityOnceAfterMoreThanAPixel) {
    Load(R"({"name": "Gravity", "components": [{"type": "UserControl_ChangeGravity"}]})");
    auto& gravity = Get<UserControl_ChangeGravity>("Gravity");
    Game::PointerDown.Raise({100, 100});
    Game::PointerMove.Raise({101, 100}); // one pixel: not yet
    EXPECT_EQ(gravity.LastDirection().x, 0);
    // The offset from the press is (-20, 1), so the swipe goes left. That uses up this touch.
    Game::PointerMove.Raise({80, 101});
    EXPECT_EQ(gravity.LastDirection().x, -1);
    Game::PointerMove.Raise({80, 300}); // same touch: ignored
    EXPECT_EQ(gravity.LastDirection().x, -1);
    // A new press makes the control ready again and sets a new origin; the move to y 300 then
    // counts as upward.
    Game::PointerDown.Raise({100, 100});
    Game::PointerMove.Raise({100, 300});
    EXPECT_EQ(gravity.LastDirection().y, 1);
}

TEST_F(ScaleAndSwipeTest, AClickIsAShortTapBelowTheTopStripWhileDownAndUpAlwaysFire) {
    Load(R"({"name": "Camera", "components": [{"type": "Camera"}]},
            {"name": "Clicks", "components": [{"type": "CompleteOnNTaps"}]},
            {"name": "Downs", "components": [{"type": "CompleteOnNTaps"}]},
            {"name": "Click", "components": [{"type": "UserControl_Click",
              "OnClick": [{"target": "Clicks", "component": "CompleteOnNTaps", "method": "CountTap"}],
              "OnTapDown": [{"target": "Downs", "component": "CompleteOnNTaps", "method": "CountTap"}]}]})");
    auto& clicks = Get<CompleteOnNTaps>("Clicks");
    // The click counts are running totals. A move of 9.9 counts and one of exactly 10 does not;
    // the third tap does not move but lies in the top strip; the last moves about 4.2 and raises
    // the total to 2.
    const struct {
        Vec3 down, up;
        int clicks;
    } cases[] = {{{0, 0, 0}, {9.9f, 0, 0}, 1},
                 {{0, 0, 0}, {10, 0, 0}, 1},
                 {{0, 250, 0}, {0, 250, 0}, 1},
                 {{0, -200, 0}, {3, -203, 0}, 2}};
    for (const auto& c : cases) {
        Press(c.down);
        Release(c.up);
        EXPECT_EQ(clicks.Count(), c.clicks);
    }
    // All four presses count here, including the long one and the one in the top strip.
    EXPECT_EQ(Get<CompleteOnNTaps>("Downs").Count(), 4);
}

TEST_F(ScaleAndSwipeTest, DestroyOnTapNeedsAHitOnAColliderWhenItHasOne) {
    Load(
        R"({"name": "Plain", "components": [{"type": "SpriteRenderer", "sprite": "images/square"}, {"type": "DestroyOnTap"}]},
            {"name": "Shaped", "position": [100, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "images/square"},
              {"type": "CircleCollider2D", "radius": 5}, {"type": "DestroyOnTap"}]})");
    // The square reaches 16 units from its centre, so (14, 14) is inside its bounds. The same
    // offset on the second object is about 19.8 from the centre, far beyond the circle's radius of
    // 5.
    Tap({14, 14, 0});
    EXPECT_FALSE(Find("Plain").IsActiveSelf()) << "no collider: the bounds are enough";
    Tap({114, 14, 0});
    EXPECT_TRUE(Find("Shaped").IsActiveSelf()) << "inside the bounds but outside the circle";
    Tap({102, 0, 0});
    EXPECT_FALSE(Find("Shaped").IsActiveSelf());
}

TEST_F(ScaleAndSwipeTest, VisibleOnlyWhenTapKeepsListeningWhileItHidesItself) {
    Load(R"({"name": "Shown", "components": [{"type": "VisibleOnlyWhenTap"}]},
            {"name": "NeverShown", "active": false, "components": [{"type": "VisibleOnlyWhenTap"}]})");
    EXPECT_TRUE(Find("Shown").IsActiveSelf()) << "visible until the first release";
    // The second round is the real check: the object is inactive by then and must still hear the
    // press that brings it back.
    for (int i = 0; i < 2; ++i) {
        Press({0, 0, 0});
        EXPECT_TRUE(Find("Shown").IsActiveSelf());
        Release({0, 0, 0});
        EXPECT_FALSE(Find("Shown").IsActiveSelf());
    }
    // An object that was inactive from the start has not begun listening, so the same presses
    // leave it hidden.
    EXPECT_FALSE(Find("NeverShown").IsActiveSelf());
}

TEST_F(ScaleAndSwipeTest, ADressGrowsTowardItsSlotScaleAsItNearsTheSlot) {
    Load(R"({"name": "Slot", "position": [100, 0, 0], "scale": 3},
            {"name": "Reaction", "components": [{"type": "SpriteRenderer", "sprite": "images/square"}]},
            {"name": "Hat", "components": [{"type": "TouchableDress", "TargetPos": "Slot", "ReactionSprite": "Reaction"}]},
            {"name": "OnSlot", "position": [100, 0, 0], "components": [{"type": "TouchableDress", "TargetPos": "Slot"}]})");
    EXPECT_FALSE(Find("Reaction").IsActiveSelf());
    auto& hat = Get<TouchableDress>("Hat");
    // The share k is 1 minus the distance to the slot over the starting distance of 100. At x 50
    // it is 0.5, and the scale is 1 + 0.5 * (3 - 1) = 2. At x -50 the distance is 150 and k is
    // -0.5, but the scale stops at the starting 1 and does not shrink.
    const struct { float x, k, scale; } cases[] = {{0, 0, 1}, {50, 0.5f, 2}, {100, 1, 3}, {-50, -0.5f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        Find("Hat").GetTransform().SetPosition({c.x, 0, 0});
        runner.Step();
        EXPECT_FLOAT_EQ(hat.GetTargetPosK(), c.k);
        EXPECT_FLOAT_EQ(Find("Hat").GetTransform().LocalScale().x, c.scale);
    }
    // The hat was left at x -50 by the last case, so arriving at 0 shows a real return to where it
    // started.
    hat.GoToStartAnchor();
    runner.StepSeconds(0.3f);
    EXPECT_NEAR(Find("Hat").GetTransform().Position().x, 0, 1e-3f);
    auto& onSlot = Get<TouchableDress>("OnSlot");
    EXPECT_FLOAT_EQ(onSlot.GetTargetPosK(), 1) << "an item that starts on its slot is there, not NaN";
    // With a starting distance of 0 there is no ratio to form, so k is 1 on the slot and 0 away
    // from it, and the scale falls back to 1.
    Find("OnSlot").GetTransform().SetPosition({50, 0, 0});
    runner.Step();
    EXPECT_FLOAT_EQ(onSlot.GetTargetPosK(), 0);
    EXPECT_FLOAT_EQ(Find("OnSlot").GetTransform().LocalScale().x, 1);
}

} // namespace
