/*
 * Checks the components that change a rope's rest-length factor or judge a goal by the rope's
 * state. Here the rope stays enabled and its factor is read directly. The winding and pulling
 * components compare against an earlier angle or distance, so a first step has to run before
 * anything is moved.
 */
#include "../rope2d/RopeFixture.h"
#include "blocks/UserControl_DragObject.h"
#include "physics/rope_goals/ChangeRopeLenBySelfRotation.h"
#include "physics/rope_goals/ChangeRopeRestLen.h"
#include "physics/rope_goals/CompleteOnRopeLen.h"
#include "physics/rope_goals/DraggableRopeEnd.h"

using namespace rb;
using rb::testing::RopeFixture;

TEST_F(RopeFixture, AWheelWindsTheRopeTheShortWayRound) {
    Rope2D* rope = MakeRope({{0, 0}, {30, 0}}, 3);
    Object* wheel = scene->CreateObject("Wheel");
    wheel->GetTransform().SetEulerAngles({0, 0, 170});
    auto* winder = wheel->AddComponent<ChangeRopeLenBySelfRotation>();
    winder->rope = rope;
    winder->minLenK = 0.5f;
    runner.Step();
    wheel->GetTransform().SetEulerAngles({0, 0, -170}); // +20 degrees
    runner.Step();
    // From 170 to -170 is -340 by subtraction but +20 the short way round. A degree is worth 0.01,
    // so the factor goes from 1 to 1.2.
    EXPECT_NEAR(rope->restLenK, 1.2f, 1e-4f);
    winder->Inverse = true;
    wheel->GetTransform().SetEulerAngles({0, 0, -80}); // a further +90, taken off
    runner.Step();
    // Inverted, the 90 degrees take off 0.9, and 1.2 - 0.9 = 0.3 is raised to minLenK.
    EXPECT_NEAR(rope->restLenK, 0.5f, 1e-4f); // floored at the minimum
}

TEST_F(RopeFixture, MovingTwoObjectsApartShortensTheRopeUntilItIsDone) {
    Rope2D* rope = MakeRope({{0, 0}, {30, 0}}, 3);
    Object* a = scene->CreateObject("A");
    Object* b = scene->CreateObject("B");
    b->GetTransform().SetPosition({10, 0, 0});
    auto* shorten = scene->CreateObject("Goal")->AddComponent<ChangeRopeRestLen>();
    shorten->rope = rope;
    shorten->a = a;
    shorten->b = b;
    runner.Step();
    b->GetTransform().SetPosition({20, 0, 0});
    runner.Step();
    // The factor is the starting distance over the present one: 10 / 20 = 0.5.
    EXPECT_FLOAT_EQ(rope->restLenK, 0.5f);
    EXPECT_FALSE(shorten->IsCompleted());
    b->GetTransform().SetPosition({200, 0, 0});
    runner.Step();
    // 10 / 200 would be 0.05, but the factor stops at 0.1, and reaching that floor completes the
    // goal.
    EXPECT_FLOAT_EQ(rope->restLenK, 0.1f);
    EXPECT_TRUE(shorten->IsCompleted());
    b->GetTransform().SetPosition({10, 0, 0}); // done: the factor is left alone
    runner.Step();
    EXPECT_FLOAT_EQ(rope->restLenK, 0.1f);
}

TEST_F(RopeFixture, RopeLengthGoalsCompareAsTheirFlagsSay) {
    struct Case {
        bool orMore, orLess;
        float factor;
        bool done;
    };
    // Each flag that is set must hold, so both together demand the target itself and 0.6 fails.
    // With neither set the goal isn't met even at exactly 0.5.
    const Case cases[] = {{false, true, 0.5f, true}, {false, true, 0.6f, false},
                          {true, false, 0.5f, true}, {true, false, 0.4f, false},
                          {true, true, 0.6f, false}, {false, false, 0.5f, false}};
    Rope2D* rope = MakeRope({{0, 0}, {30, 0}}, 3);
    auto* goal = ropeObject->AddComponent<CompleteOnRopeLen>();
    goal->targetLen = 0.5f;
    // No step is needed between cases, as IsCompleted reads the flags and the factor when called.
    for (const Case& c : cases) {
        goal->EqualOrMore = c.orMore;
        goal->EqualOrLess = c.orLess;
        rope->restLenK = c.factor;
        EXPECT_EQ(goal->IsCompleted(), c.done) << c.orMore << c.orLess << c.factor;
    }
}

TEST_F(RopeFixture, ARopeEndIsPinnedWhileDraggedAndCompleteOnceLetGo) {
    Object* controller = scene->CreateObject("Drag");
    auto* drag = controller->AddComponent<UserControl_DragObject>();
    MakeRope({{0, 0}, {30, 0}}, 3);
    auto* end = HandleAt(1)->GetObject().AddComponent<DraggableRopeEnd>();
    runner.Step();
    // The drag events are raised by hand, so the dragged object has to be filled in first, without
    // any pointer input.
    drag->dragObject = &HandleAt(1)->GetObject();
    drag->DragBegin.Raise(*drag, {});
    EXPECT_TRUE(HandleAt(1)->isFixed);
    // The end isn't complete while it is held; letting go both frees the handle and completes it.
    EXPECT_FALSE(end->IsCompleted());
    drag->DragEnd.Raise(*drag, {});
    EXPECT_FALSE(HandleAt(1)->isFixed);
    EXPECT_TRUE(end->IsCompleted());
}
