/*
 * Checks how a single tween moves through time: delay, easing, loops, pausing, capacity and the
 * ways it can end. Update advances the running tweens; when a delay ends the start is read, then
 * each value goes to the setter and after it to the update callback, and completion comes last.
 * Tests usually count frames of a 60th of a second, so 0.25 is 15 steps, and Recorder keeps what a
 * tween wrote. The last test uses the shared instance, which the engine's frame drives, instead of
 * a local Tweens.
 */
#include "engine/tween/Tweens.h"

#include "TweenTesting.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace rb;
using rb::testing::kFrame;
using rb::testing::Step;

namespace {

// A one-float tween that records what it writes and how often it completes.
struct Recorder {
    std::vector<float> values;
    std::vector<float> shares;
    int completions = 0;

    // Takes the tween's update and completion callbacks for itself and hands the builder back for
    // more settings. The callbacks hold this, so the recorder has to live for as long as the tween
    // runs.
    TweenBuilder<float> Watch(TweenBuilder<float> builder) {
        return builder
            .OnUpdate([this](float v, float share) { values.push_back(v), shares.push_back(share); })
            .OnComplete([this] { ++completions; });
    }
};

class TweensTest : public ::testing::Test {
protected:
    Tweens tweens{100};
    Recorder rec;
};

} // namespace

TEST_F(TweensTest, ReachesTheEndValueExactlyOnTheLastFrameAndCompletesOnce) {
    TweenId id = rec.Watch(tweens.Value(0.1f, 0.7f, 1.0f));
    EXPECT_TRUE(rec.values.empty()) << "nothing moves before the first Update";

    Step(tweens, 1);
    ASSERT_EQ(rec.values.size(), 1u);
    EXPECT_NEAR(rec.values[0], 0.1f + 0.6f / 60, 1e-6f);

    Step(tweens, 58);
    EXPECT_LT(rec.values.back(), 0.7f);
    EXPECT_EQ(rec.completions, 0);
    EXPECT_TRUE(tweens.IsRunning(id));

    Step(tweens, 1);
    // Compared exactly: the last write has to be the given end value, not one rounded on the way
    // from 0.1 to 0.7.
    EXPECT_EQ(rec.values.back(), 0.7f);
    EXPECT_EQ(rec.shares.back(), 1.0f);
    EXPECT_EQ(rec.completions, 1);
    EXPECT_FALSE(tweens.IsRunning(id));
    EXPECT_EQ(tweens.RunningCount(), 0);

    Step(tweens, 5);
    EXPECT_EQ(rec.values.size(), 60u);
    EXPECT_EQ(rec.completions, 1);
}

TEST_F(TweensTest, DelayHoldsTheStartAndTheEndMovesByTheDelay) {
    rec.Watch(tweens.Value(2.0f, 4.0f, 0.1f)).SetDelay(0.1f);
    Step(tweens, 5);
    EXPECT_TRUE(rec.values.empty());
    // Frame 6 ends the delay and writes the start value; the duration of 0.1 then takes frames 7
    // to 12.
    Step(tweens, 1);
    ASSERT_EQ(rec.values.size(), 1u);
    EXPECT_NEAR(rec.values[0], 2.0f, 1e-4f);
    Step(tweens, 5);
    EXPECT_EQ(rec.completions, 0);
    Step(tweens, 1);
    EXPECT_EQ(rec.values.back(), 4.0f);
    EXPECT_EQ(rec.completions, 1);
}

TEST_F(TweensTest, EndsOnTheFrameWhoseSummedTimeFallsAFloatUlpShort) {
    // Three steps of 0.1f sum to less than 0.3f.
    rec.Watch(tweens.Value(0.0f, 1.0f, 0.3f));
    Step(tweens, 3, 0.1f);
    EXPECT_EQ(rec.completions, 1);
    EXPECT_EQ(rec.values.back(), 1.0f);
}

TEST_F(TweensTest, GetterReadsTheStartWhenTheDelayEnds) {
    float property = 0;
    tweens.Value(0.0f, 10.0f, 0.5f)
        .SetDelay(0.25f)
        .SetGetter([&] { return property; })
        .SetSetter([&](float v) { return property = v, true; });
    Step(tweens, 10);
    property = 6; // moved by something else while the tween waits
    // Frame 15 ends the delay and reads 6 as the start, in place of the 0 passed to Value; halfway
    // from there to 10 is 8.
    Step(tweens, 5);
    EXPECT_NEAR(property, 6, 1e-3f);
    Step(tweens, 15);
    EXPECT_NEAR(property, 8, 1e-3f);
    Step(tweens, 15);
    EXPECT_EQ(property, 10);
}

TEST_F(TweensTest, VectorAndColourValuesEaseEachComponent) {
    Vec3 position;
    Color color;
    tweens.Value(Vec3{0, 0, 5}, Vec3{10, -20, 5}, 0.5f).SetEase(Ease::InQuad).SetSetter([&](const Vec3& p) {
        return position = p, true;
    });
    tweens.Value(Color::Clear(), Color{0, 0, 0, 0.5f}, 0.5f).SetSetter([&](const Color& c) {
        return color = c, true;
    });
    Step(tweens, 15);
    // InQuad turns the half into 0.25, so x is 10 * 0.25 = 2.5 and y is -20 * 0.25 = -5; the
    // colour has no ease set, so its alpha is 0.5 * 0.5.
    EXPECT_NEAR(position.x, 2.5f, 1e-4f);
    EXPECT_NEAR(position.y, -5, 1e-4f);
    EXPECT_EQ(position.z, 5);
    EXPECT_NEAR(color.a, 0.25f, 1e-4f);
    Step(tweens, 15);
    EXPECT_EQ(position, (Vec3{10, -20, 5}));
    EXPECT_EQ(color, (Color{0, 0, 0, 0.5f}));
}

TEST_F(TweensTest, AddedCurvesOvershootInsideTweens) {
    // Each starts at the opposite end of the normal range, so only values the tweens write can
    // move them past the limits below.
    float lowest = 1, highest = 0;
    auto watch = [&](float v, float) { lowest = std::min(lowest, v), highest = std::max(highest, v); };
    tweens.Value(0.0f, 1.0f, 1.0f).SetEase(Ease::CocosBackEaseOut).OnUpdate(watch);
    tweens.Value(0.0f, 1.0f, 1.0f).SetEase(Ease::CocosBackEaseIn).OnUpdate(watch);
    Step(tweens, 60);
    EXPECT_GT(highest, 1.09f);
    EXPECT_LT(lowest, -0.09f);
}

TEST_F(TweensTest, RestartLoopsReplayFromTheStart) {
    rec.Watch(tweens.Value(0.0f, 1.0f, 0.25f)).SetLoops(3);
    Step(tweens, 16);
    // Frame 16 is the first of the second round's 15 frames; the completion waits for frame 45,
    // the end of all three.
    EXPECT_NEAR(rec.values.back(), 1.0f / 15, 1e-4f);
    Step(tweens, 28);
    EXPECT_EQ(rec.completions, 0);
    Step(tweens, 1);
    EXPECT_EQ(rec.values.back(), 1.0f);
    EXPECT_EQ(rec.completions, 1);
}

TEST_F(TweensTest, PingPongReturnsAlongTheMirroredCurveAndEndsAtTheStart) {
    rec.Watch(tweens.Value(0.0f, 1.0f, 0.25f)).SetEase(Ease::OutQuad).SetLoops(2, LoopMode::PingPong);
    Step(tweens, 15);
    EXPECT_NEAR(rec.values.back(), 1.0f, 1e-6f);
    // A quarter of the way back the share is 0.75 again, so the value matches the way out.
    Step(tweens, 4);
    // Four of 15 frames back leave a share of 1 - 4/15 = 11/15. OutQuad of that is about 0.929;
    // easing the way back as a fresh run would give about 0.538.
    EXPECT_NEAR(rec.shares.back(), 11.0f / 15, 1e-4f);
    EXPECT_NEAR(rec.values.back(), EaseProgress(Ease::OutQuad, 11.0f / 15), 1e-4f);
    Step(tweens, 11);
    EXPECT_EQ(rec.values.back(), 0.0f);
    EXPECT_EQ(rec.completions, 1);
}

TEST_F(TweensTest, EndlessPingPongNeverCompletes) {
    TweenId id = rec.Watch(tweens.Value(0.0f, 1.0f, 0.5f)).SetLoops(-1, LoopMode::PingPong);
    Step(tweens, 600 + 6); // ten seconds (twenty legs), then a fifth of the way out
    EXPECT_NEAR(rec.values.back(), 0.2f, 1e-3f);
    Step(tweens, 30);
    EXPECT_NEAR(rec.values.back(), 0.8f, 1e-3f) << "a fifth of the way back";
    EXPECT_EQ(rec.completions, 0);
    EXPECT_TRUE(tweens.IsRunning(id));
}

TEST_F(TweensTest, ZeroDurationLoopsDoNotSpin) {
    Recorder finite;
    // An odd number of legs ends at 1. All of them count as played in the first Update, with a
    // single update callback instead of one for each leg.
    finite.Watch(tweens.Value(0.0f, 1.0f, 0.0f)).SetLoops(1'000'000'001, LoopMode::PingPong);
    TweenId endless = rec.Watch(tweens.Value(0.0f, 1.0f, 0.0f)).SetLoops(-1, LoopMode::PingPong);
    Step(tweens, 4);
    EXPECT_EQ(finite.values, (std::vector<float>{1}));
    EXPECT_EQ(finite.completions, 1);
    // The endless one plays one leg per Update.
    EXPECT_EQ(rec.values, (std::vector<float>{1, 0, 1, 0}));
    EXPECT_TRUE(tweens.IsRunning(endless));
}

TEST_F(TweensTest, SetterReportingItsTargetGoneEndsTheTweenSilently) {
    int writes = 0;
    TweenId id = rec.Watch(tweens.Value(0.0f, 1.0f, 1.0f)).SetSetter([&](float) { return ++writes < 3; });
    Step(tweens, 60);
    // The third write returns false, which ends the tween on the spot.
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(rec.values.size(), 2u) << "no update callback for the refused write";
    EXPECT_EQ(rec.completions, 0);
    EXPECT_FALSE(tweens.IsRunning(id));
}

TEST_F(TweensTest, PastCapacityANewTweenIsRefusedAndLogged) {
    tweens.SetCapacity(3);
    for (int i = 0; i < 3; ++i)
        tweens.Value(0.0f, 1.0f, 0.1f + i * 0.1f);
    TweenId refused;
    {
        LogCapture log;
        refused = rec.Watch(tweens.Value(0.0f, 1.0f, 0.1f)).SetDelay(1).SetTarget(7);
        // One line for the refusal alone: the calls chained on the refused builder change nothing
        // and log nothing.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1);
    }
    EXPECT_TRUE(refused.IsNull());
    EXPECT_FALSE(tweens.IsRunning(refused));
    EXPECT_FALSE(tweens.IsTweening(7));
    EXPECT_EQ(tweens.RunningCount(), 3);
    Step(tweens, 6);
    EXPECT_TRUE(rec.values.empty());
    EXPECT_EQ(tweens.RunningCount(), 2);
    EXPECT_FALSE(tweens.Value(0.0f, 1.0f, 0.1f).Id().IsNull()) << "a slot is free again";
}

TEST_F(TweensTest, PausedTargetsHoldTheirPlace) {
    rec.Watch(tweens.Value(0.0f, 1.0f, 1.0f)).SetTarget(42);
    Step(tweens, 30);
    tweens.PauseTarget(42);
    Step(tweens, 100);
    EXPECT_EQ(rec.values.size(), 30u);
    EXPECT_TRUE(tweens.IsTweening(42));
    tweens.ResumeTarget(42);
    // The 100 steps in between do not count, so 30 + 30 frames complete the one second.
    Step(tweens, 30);
    EXPECT_EQ(rec.values.back(), 1.0f);
    EXPECT_EQ(rec.completions, 1);
}

TEST_F(TweensTest, TheNewestOfTwoTweensOnOnePropertyWritesLast) {
    float property = 0;
    auto set = [&](float v) { return property = v, true; };
    tweens.Value(0.0f, 1.0f, 1.0f).SetSetter(set);
    tweens.Value(5.0f, 6.0f, 1.0f).SetSetter(set);
    Step(tweens, 30);
    // Both write on each Update in the order they were made, so the older one's 0.5 is overwritten
    // with 5.5.
    EXPECT_NEAR(property, 5.5f, 1e-4f);
}

TEST_F(TweensTest, ACallbackThatThrowsIsLoggedAndCancelsOnlyItsTween) {
    tweens.Value(0.0f, 1.0f, 1.0f).OnUpdate([](float, float) { throw std::runtime_error("broken"); });
    rec.Watch(tweens.Value(0.0f, 1.0f, 0.5f));
    LogCapture log;
    Step(tweens, 30);
    // One line for 30 steps: the first throw cancels the tween, so its callback is not called
    // again, while the other tween still completes.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken"), 1);
    EXPECT_EQ(rec.completions, 1);
    EXPECT_EQ(tweens.RunningCount(), 0);
}

TEST(TweensInstance, AdvancesWithTheEngineFrameAndIsEmptiedByReset) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run); // the second run checks the instance hooks the engine made after a reset
        HeadlessRunner runner;
        float value = 0;
        Tweens::Instance().Value(0.0f, 1.0f, 0.5f).OnUpdate([&](float v, float) { value = v; });
        // Its 60 seconds outlast the 30 frames run here, so it is still pending when the runner
        // goes and shows that the reset removes it.
        Tweens::Instance().DelayedCall(60, [] {});
        runner.Step(30);
        EXPECT_EQ(value, 1.0f);
        EXPECT_EQ(Tweens::Instance().RunningCount(), 1);
    }
    EXPECT_EQ(Tweens::Instance().RunningCount(), 0);
}
