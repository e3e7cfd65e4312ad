/*
 * Feeds touches to HeadlessRunner and reads them back from Input after stepping frames. A touch
 * goes from Began through Stationary or Moved to Ended or Canceled, stays listed for the frame of
 * that last phase and is gone on the next. Events of one finger that can't share a frame are held
 * back to a later one, so its phases aren't skipped.
 */
#include "engine/input/Input.h"

#include "engine/core/HeadlessRunner.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {
// Looks a touch up by finger id. A missing finger is recorded as a failure without ending the
// test, and Canceled is returned just to give the caller a value.
TouchPhase PhaseOf(int finger) {
    for (const Touch& t : Input::Touches())
        if (t.fingerId == finger) return t.phase;
    ADD_FAILURE() << "no touch for finger " << finger;
    return TouchPhase::Canceled;
}
} // namespace

TEST(Input, PhasesFollowTheFingerAcrossFrames) {
    HeadlessRunner runner;
    runner.TouchDown(0, {10, 20});
    runner.Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_TRUE(Input::IsPointerHeld());
    EXPECT_TRUE(Input::WasPointerPressedThisFrame());
    runner.Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
    runner.TouchMove(0, {15, 20});
    runner.Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 0));
    runner.TouchUp(0, {15, 20});
    runner.Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_TRUE(Input::WasPointerReleasedThisFrame());
    runner.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::WasPointerReleasedThisFrame());
}

TEST(Input, ATapWithinOneFrameShowsBothPhasesOnConsecutiveFrames) {
    HeadlessRunner runner;
    runner.TouchDown(3, {1, 1});
    runner.TouchUp(3, {1, 1});
    runner.Step();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Began);
    runner.Step();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);
    runner.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, SeveralFingersAndTheReuseOfALiftedId) {
    HeadlessRunner runner;
    runner.TouchDown(0, {0, 0});
    runner.TouchDown(1, {50, 50});
    runner.Step();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::PointerPosition(), Vec2(0, 0)) << "the pointer follows the first touch";
    runner.TouchUp(0, {0, 0});
    runner.TouchDown(0, {9, 9}); // same id, next finger: waits until the old one has ended
    runner.Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    runner.Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    // GetTouch takes a place in the list, not a finger id: with the ended touch gone, finger 1 is
    // at place 0 and the new finger 0 at place 1.
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(9, 9));
}

TEST(Input, WhileSuspendedFingersAreCancelledAndNewOnesDropped) {
    HeadlessRunner runner;
    runner.TouchDown(0, {5, 5});
    runner.Step();
    Input::SetSuspended(true);
    runner.Step();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
    runner.TouchDown(1, {9, 9});
    runner.Step(2);
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::SetSuspended(false);
    // The press made during suspension was dropped for good, so the finger has to go down again to
    // be seen.
    runner.TouchDown(1, {9, 9});
    runner.Step();
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
}
