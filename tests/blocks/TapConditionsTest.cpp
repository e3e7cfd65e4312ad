/*
 * Checks the conditions that mark a level block as completed: angle, scale, tap count, choice,
 * timer, growth, shake and click. Two table tests call the static IsWithin functions directly. The
 * others load objects from JSON, drive them with touches, raw input or direct method calls, step
 * the runner where time matters, and then read IsCompleted. Several pair an input that must be
 * refused with a nearby one that must count, so the numbers sit close to the limits and depend on
 * each other.
 */
#include "BlockScene.h"
#include "blocks/BadIdea.h"
#include "blocks/CompleteAfterTime.h"
#include "blocks/CompleteOnAngle.h"
#include "blocks/CompleteOnNTaps.h"
#include "blocks/CompleteOnScale.h"
#include "blocks/ObjectWithChoice.h"
#include "blocks/ShakeDetector.h"
#include "blocks/TappableObject.h"
#include "engine/render/SpriteRenderer.h"

using namespace rb;
using rb::testing::BlockScene;

namespace {

class TapConditionsTest : public BlockScene {};

// The reading is cut to whole degrees before it is compared, and the distance must be less than
// delta. At goal 90 with delta 5, 93 is 3 away and passes, while 85.5 becomes 85, is 5 away and
// fails. The difference wraps at a full turn: 271 against -90 is 361, which is 1 away and within
// 3.
TEST(CompleteOnAngleWindow, TruncatesThenTestsStrictlyModulo360) {
    struct Case {
        int angle, delta;
        float degrees;
        bool within;
    };
    const Case cases[] = {
        {0, 5, 357.9f, true},  // truncates to 357: 3 from 360
        {0, 5, 355.f, false},  // exactly 5 away is outside
        {0, 5, 4.9f, true},    // truncates to 4
        {0, 5, 5.f, false},    //
        {90, 5, 93.f, true},   //
        {90, 5, 96.f, false},  //
        {90, 5, 85.5f, false}, // truncates to 85: exactly 5 away
        {350, 15, 4.f, true},  // across 0: |4 - 350 + 360| = 14
        {350, 15, 5.f, false}, // 15
        {-90, 3, 271.f, true}, // a negative goal is the same place on the circle
        {720, 2, 0.5f, true},  // and so is one two turns on
        {0, 0, 0.f, false},    // a zero window never holds
    };
    for (const Case& c : cases) {
        // The trace names the failing row, since the assertion below has the same line for the
        // whole table.
        SCOPED_TRACE(::testing::Message() << c.angle << " +- " << c.delta << " at " << c.degrees);
        EXPECT_EQ(CompleteOnAngle::IsWithin(c.degrees, c.angle, c.delta), c.within);
    }
}

// Z is the axis used when neither flag is set. The objects carry different angles per axis, so
// reading the wrong one fails: "Y" has 0 on x and 40 on y, and with both flags set its goal of 40
// can be met by y alone.
TEST_F(TapConditionsTest, AnAngleCountsOnlyOnTheChosenAxisAndNeverWhileAFingerIsDown) {
    Load(
        R"({"name": "Z", "rotation": [10, 20, 90], "components": [{"type": "CompleteOnAngle", "angle": 90, "deltaAngle": 5}]},
            {"name": "X", "rotation": [10, 0, 90], "components": [{"type": "CompleteOnAngle", "angle": 10, "deltaAngle": 2, "X": true}]},
            {"name": "Y", "rotation": [0, 40, 90], "components": [{"type": "CompleteOnAngle", "angle": 40, "deltaAngle": 2, "X": true, "Y": true}]},
            {"name": "Held", "rotation": 90, "components": [{"type": "CompleteOnAngle", "angle": 90, "deltaAngle": 5, "OnlyWhenNoTouches": false}]})");
    EXPECT_TRUE(Get<CompleteOnAngle>("Z").IsCompleted());
    EXPECT_TRUE(Get<CompleteOnAngle>("X").IsCompleted());
    EXPECT_TRUE(Get<CompleteOnAngle>("Y").IsCompleted()) << "y wins when both are set";
    // The finger stays down through both checks that follow. "Held" differs from "Z" in having
    // OnlyWhenNoTouches off, which lets it stay completed during the touch.
    Input::FingerDown(0, {10, 10});
    runner.Step();
    EXPECT_FALSE(Get<CompleteOnAngle>("Z").IsCompleted()) << "a turn must be released on target";
    EXPECT_TRUE(Get<CompleteOnAngle>("Held").IsCompleted());
}

// A rotation of 97 is 7 away from the goal of 90: outside the authored window of 5 and inside the
// doubled one of 10. "Strict" keeps its 5 and so fails at the same angle. The scale of 1.14 is
// 0.14 away from 1, just under the tolerance of 0.15.
TEST_F(TapConditionsTest, EasyModeDoublesTheAngleWindowUnlessTheLevelOptsOut) {
    // Easy mode is set before the load, and the widened values are read straight after it without
    // running a frame.
    UseEasyMode();
    Load(
        R"({"name": "Easy", "rotation": 97, "components": [{"type": "CompleteOnAngle", "angle": 90, "deltaAngle": 5}]},
            {"name": "Strict", "rotation": 97, "components": [{"type": "CompleteOnAngle", "angle": 90, "deltaAngle": 5, "IgnoreSimpleFlag": true}]},
            {"name": "Zero", "rotation": 90, "components": [{"type": "CompleteOnAngle", "angle": 90}]},
            {"name": "Scale", "scale": [1.14, 1, 1], "components": [{"type": "CompleteOnScale"}]})");
    EXPECT_EQ(Get<CompleteOnAngle>("Easy").deltaAngle, 10);
    EXPECT_TRUE(Get<CompleteOnAngle>("Easy").IsCompleted());
    EXPECT_FALSE(Get<CompleteOnAngle>("Strict").IsCompleted());
    EXPECT_FALSE(Get<CompleteOnAngle>("Zero").IsCompleted()) << "twice nothing is nothing";
    EXPECT_FLOAT_EQ(Get<CompleteOnScale>("Scale").tollerance, 0.15f);
    EXPECT_TRUE(Get<CompleteOnScale>("Scale").IsCompleted());
}

// The lid starts at 33, which is 3 away from 30 and inside the window of 5, so the condition holds
// from the start and the pull has 3 degrees left to close. Z is checked as well because it must
// keep its 0 while x moves.
TEST_F(TapConditionsTest, APullOnTheXAxisTurnsXOntoTheGoalNotZ) {
    Load(
        R"({"name": "Lid", "rotation": [33, 0, 0], "components": [{"type": "CompleteOnAngle", "angle": 30, "deltaAngle": 5, "X": true, "Pull": true}]})");
    ASSERT_TRUE(Get<CompleteOnAngle>("Lid").IsCompleted());
    // The pull takes time, so 0.6 s is run before the angle is expected to be within 0.01 of the
    // goal.
    runner.StepSeconds(0.6f);
    Vec3 euler = Find("Lid").GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 30, 0.01f);
    EXPECT_NEAR(euler.z, 0, 0.01f);
}

// One axis out of range is enough to fail. The values 2.25, 1.75 and 0.25 are exact in binary
// floating point, so those rows really sit on the limit and are not decided by rounding. The sign
// counts too: -2 against 2 is 4 away, although the mirrored object has the same size.
TEST(CompleteOnScaleWindow, EachAxisMustBeStrictlyWithinTheTolerance) {
    struct Case {
        Vec3 scale;
        bool within;
    };
    const Vec3 target{2, 2, 1};
    const Case cases[] = {
        {{2, 2, 1}, true},      {{2.2f, 1.8f, 1.1f}, true}, {{2.25f, 2, 1}, false}, // exactly the tolerance
        {{2, 1.75f, 1}, false}, {{2, 2, 1.25f}, false},     {{-2, 2, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scale.x << " " << c.scale.y << " " << c.scale.z);
        EXPECT_EQ(CompleteOnScale::IsWithin(c.scale, target, 0.25f), c.within);
    }
}

// The user control reports a tap through its OnTap list, which calls CountTap on the same object,
// so the test covers the wiring from the JSON as well as the counter.
TEST_F(TapConditionsTest, TapsBelowTheTopStripAreCountedTowardN) {
    Load(R"({"name": "Camera", "components": [{"type": "Camera"}]},
            {"name": "Counter", "components": [{"type": "CompleteOnNTaps", "N": 3},
              {"type": "UserControl_Tap", "OnTap": [{"target": "Counter", "component": "CompleteOnNTaps", "method": "CountTap"}]}]})");
    auto& counter = Get<CompleteOnNTaps>("Counter");
    const struct {
        float y;
        int count;
    } taps[] = {{0, 1}, {234, 1} /* within 50 of the top (284) */, {233.9f, 2}, {-280, 3}};
    // The counts are running totals. The second row expects 1 again because the tap at 234 is
    // refused, and 233.9 then raises it to 2. The last tap brings it to 3, which equals N.
    for (const auto& t : taps) {
        SCOPED_TRACE(t.y);
        Tap({0, t.y, 0});
        EXPECT_EQ(counter.Count(), t.count);
    }
    EXPECT_TRUE(counter.IsCompleted());
}

// The first choice shows after the load, and a tap moves on by one and wraps from the last to the
// first. The correct choice has index 1, so the condition becomes true on the first tap, false on
// the next two, and true again on the fourth.
TEST_F(TapConditionsTest, AChoiceCyclesAndIsRightOnlyWhileTheCorrectOneShows) {
    Load(R"({"name": "Box", "components": [{"type": "SpriteRenderer", "sprite": "images/square"},
              {"type": "ObjectWithChoice", "choices": ["Box/A", "Box/B", "Box/C"], "correctChoice": "Box/B",
               "scaleOnTap": true, "tapScale": [1.2, 1.2, 1]}],
             "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]},
            {"name": "Empty", "components": [{"type": "SpriteRenderer", "sprite": "images/square"}, {"type": "ObjectWithChoice"}], "position": [100, 0, 0]})");
    auto& choice = Get<ObjectWithChoice>("Box");
    EXPECT_TRUE(Find("Box/A").IsActiveSelf());
    EXPECT_FALSE(Find("Box/B").IsActiveSelf());
    const bool completedAfterTap[] = {true, false, false, true};
    const int shownAfterTap[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Press and release are sent apart so that the enlarged scale can be read while the finger
        // is down; the release must bring it back to 1.
        Press({0, 0, 0});
        EXPECT_FLOAT_EQ(Find("Box").GetTransform().LocalScale().x, 1.2f);
        Release({0, 0, 0});
        EXPECT_EQ(choice.currentChoice, shownAfterTap[i]);
        EXPECT_EQ(choice.IsCompleted(), completedAfterTap[i]);
        EXPECT_FLOAT_EQ(Find("Box").GetTransform().LocalScale().x, 1.f);
    }
    Tap({0, 20, 0}); // outside: nothing changes
    EXPECT_EQ(choice.currentChoice, 1);
    Tap({100, 0, 0}); // a choice object without choices shrugs a tap off
    EXPECT_FALSE(Get<ObjectWithChoice>("Empty").IsCompleted());
}

// The runner makes 60 frames a second, so 29 frames are about 0.483 s and 31 are about 0.517 s, on
// either side of the 0.5 s limit. Frame 30 is left unchecked because it falls on the limit itself,
// where rounding would decide.
TEST_F(TapConditionsTest, ATimerCompletesAfterMoreThanItsTimeAndStopResetsIt) {
    Load(R"({"name": "Timer", "components": [{"type": "CompleteAfterTime", "time": 0.5}]})");
    auto& timer = Get<CompleteAfterTime>("Timer");
    runner.StepSeconds(1);
    EXPECT_FALSE(timer.IsCompleted()) << "not started";
    timer.StartTimer();
    runner.Step(29);
    EXPECT_FALSE(timer.IsCompleted());
    runner.Step(2);
    EXPECT_TRUE(timer.IsCompleted());
    timer.StopTimer();
    EXPECT_FALSE(timer.IsCompleted());
    // Forty frames are longer than the timer's whole time, so a timer that kept running after the
    // stop would complete here.
    runner.Step(40);
    EXPECT_FALSE(timer.IsCompleted());
}

// The yellow object starts at 0 and grows toward its authored scale of 2 by one third per tap, so
// the first tap ends at 2/3. OnTap is called directly, without a touch.
TEST_F(TapConditionsTest, ABadIdeaCompletesWhenTheLastTapsGrowthHasEnded) {
    Load(
        R"({"name": "Idea", "components": [{"type": "BadIdea", "tapsToComplete": 3, "bad": "Bad", "yellow": "Yellow"}]},
            {"name": "Bad", "components": [{"type": "SpriteRenderer", "sprite": "images/square"}]},
            {"name": "Yellow", "scale": 2, "components": [{"type": "SpriteRenderer", "sprite": "images/square"}]})");
    auto& idea = Get<BadIdea>("Idea");
    EXPECT_FLOAT_EQ(Find("Yellow").GetTransform().LocalScale().x, 0);
    idea.OnTap();
    runner.StepSeconds(0.3f);
    EXPECT_NEAR(Find("Yellow").GetTransform().LocalScale().x, 2.f / 3, 1e-4f);
    idea.OnTap();
    idea.OnTap();
    idea.OnTap(); // past the last: ignored
    // Ten frames are about 0.17 s, too short for the last growth; the 0.2 s that follow bring the
    // total to about 0.37 s.
    runner.Step(10);
    EXPECT_FALSE(idea.IsCompleted()) << "waits for the growth to end";
    runner.StepSeconds(0.2f);
    EXPECT_TRUE(idea.IsCompleted());
    EXPECT_NEAR(Find("Yellow").GetTransform().LocalScale().x, 2, 1e-4f);
    EXPECT_FALSE(Get<SpriteRenderer>("Bad").IsEnabled());
}

TEST_F(TapConditionsTest, AShakeIsReportedOnce) {
    Load(
        R"({"name": "Phone", "components": [{"type": "ShakeDetector", "OnShake": [{"target": "Count", "component": "CompleteOnNTaps", "method": "CountTap"}]}]},
            {"name": "Count", "components": [{"type": "CompleteOnNTaps"}]})");
    auto& shake = Get<ShakeDetector>("Phone");
    Input::SetAcceleration({0, -1.5f, 0}); // a gentle tilt
    runner.Step();
    EXPECT_FALSE(shake.IsCompleted());
    // The x reading swings from 3 to -3 and back to 3, one value per frame. The count of 1 at the
    // end shows that the event is not raised again while the shaking goes on.
    for (int i = 0; i < 3; ++i) {
        Input::SetAcceleration({i % 2 ? -3.f : 3.f, -1, 0});
        runner.Step();
    }
    EXPECT_TRUE(shake.IsCompleted());
    EXPECT_EQ(Get<CompleteOnNTaps>("Count").Count(), 1);
}

// A release 1 unit from the press is no click, while one 0.5 away is. The cover is 8 wide around x
// 12 and so spans 8 to 16; the tap at 12 hits it, and the final press at -5 is well clear of it.
TEST_F(TapConditionsTest, AClickNeedsAReleaseInPlaceAndAStopColliderSwallowsThePress) {
    Load(R"({"name": "Button", "components": [{"type": "SpriteRenderer", "sprite": "images/square"},
              {"type": "TappableObject", "onlyOnClick": true, "scaleOnTap": true, "tapScale": [0.8, 0.8, 1], "stopTapColliders": ["Cover"]}]},
            {"name": "Cover", "position": [12, 0, 0], "components": [{"type": "BoxCollider2D", "size": [8, 8]}]})");
    auto& button = Get<TappableObject>("Button");
    Press({0, 0, 0});
    Release({1, 0, 0}); // one unit away
    EXPECT_FALSE(button.IsCompleted());
    EXPECT_FLOAT_EQ(Find("Button").GetTransform().LocalScale().x, 1) << "the press scale is undone anyway";
    Tap({12, 0, 0});
    EXPECT_FALSE(button.IsCompleted());
    Press({-5, 0, 0});
    Release({-5.5f, 0, 0});
    EXPECT_TRUE(button.IsCompleted());
}

} // namespace
