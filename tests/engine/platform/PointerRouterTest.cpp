/*
 * Feeds mouse and touch events to a PointerRouter, steps a HeadlessRunner, and reads the resulting
 * touches back through the static Input. Both tests pin down one rule: whichever of mouse or touch
 * starts first holds the pointer until it is released, and the other is ignored meanwhile.
 */
#include "engine/platform/PointerRouter.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

class PointerRouterTest : public ::testing::Test {
protected:
    HeadlessRunner runner;
    PointerRouter router;
};

TEST_F(PointerRouterTest, TheLeftButtonIsFingerZeroAndTouchesWaitForItsRelease) {
    router.MouseDown({10, 20});
    router.TouchDown(900, {50, 50}); // ignored: the mouse path is active
    runner.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(10, 20));
    router.TouchUp(900, {50, 50});
    router.MouseMove({12, 22});
    runner.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    router.MouseUp({12, 22});
    runner.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // A released touch is reported as Ended for one step and leaves the list on the next.
    runner.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(PointerRouterTest, TouchesTakeTheSmallestFreeIdsAndBlockTheMouse) {
    router.TouchDown(7001, {1, 1});
    router.TouchDown(7002, {2, 2});
    router.MouseDown({3, 3}); // ignored: fingers are down
    runner.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    router.TouchUp(7001, {1, 1});
    runner.Step();
    runner.Step();
    router.TouchDown(7003, {4, 4}); // reuses id 0
    runner.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // The list is not indexed by finger id: 7002 keeps id 1 at index 0, and the newcomer with id 0
    // follows it.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(4, 4));
    router.TouchUp(7002, {2, 2});
    router.TouchUp(7003, {4, 4});
    router.MouseDown({5, 5}); // the touch path is over
    runner.Step();
    runner.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(5, 5));
}

} // namespace
