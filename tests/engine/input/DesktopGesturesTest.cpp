/*
 * Simulates a mouse and the Command key and checks the two-finger vector and the shake that are
 * derived from them. Input is given first and takes effect in the next Step, so the queries follow
 * a step.
 */
#include "engine/input/DesktopGestures.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(DesktopGestures, CommandAndTheMouseMakeASecondFingerAboutTheScreenCentre) {
    HeadlessRunner runner;
    Input::SetScreenSize(640, 1136);
    Vec2 v;
    runner.TouchDown(0, {420, 668});
    runner.Step();
    EXPECT_FALSE(DesktopGestures::TwoFingerVector(v)); // no Command: a plain drag
    Input::SetKey(Key::LeftCommand, true);
    runner.Step();
    ASSERT_TRUE(DesktopGestures::TwoFingerVector(v));
    // The screen centre is (320, 568), so a pointer at (420, 668) gives (100, 100).
    EXPECT_EQ(v, Vec2(100, 100));
    runner.TouchMove(0, {320, 568 + 30});
    runner.Step();
    ASSERT_TRUE(DesktopGestures::TwoFingerVector(v));
    EXPECT_EQ(v, Vec2(0, 30));
    // A real second finger is a real gesture, not the stand-in.
    runner.TouchDown(1, {10, 10});
    runner.Step();
    EXPECT_FALSE(DesktopGestures::TwoFingerVector(v));
}

TEST(DesktopGestures, ReleasingTheMouseWithCommandHeldIsAShakeOnce) {
    HeadlessRunner runner;
    runner.TouchDown(0, {10, 10});
    runner.Step();
    runner.TouchUp(0, {10, 10});
    runner.Step();
    EXPECT_FALSE(DesktopGestures::WasShakeThisFrame()); // released without Command

    Input::SetKey(Key::LeftCommand, true);
    runner.TouchDown(0, {10, 10});
    runner.Step();
    EXPECT_FALSE(DesktopGestures::WasShakeThisFrame());
    runner.TouchUp(0, {10, 10});
    runner.Step();
    EXPECT_TRUE(DesktopGestures::WasShakeThisFrame());
    // Nothing new happens in this frame, so the shake must end even though Command is still down.
    runner.Step();
    EXPECT_FALSE(DesktopGestures::WasShakeThisFrame());
}
