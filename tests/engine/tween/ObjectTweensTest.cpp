/*
 * Runs the object tweens on objects in a scene, with a Tweens of its own that moves only when Step
 * is called. An object serves as the target of its tweens, so the tests also check cancelling by
 * object and that destroying an object or a component ends its tweens. Destruction is deferred, so
 * runner.Step() follows it to let the engine finish the job.
 */
#include "engine/tween/ObjectTweens.h"

#include "TweenTesting.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;
using rb::testing::Step;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ObjectTweensTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the runner is there before the
    // scene is made and until the tweens are gone.
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Test");
    Object* box = scene->CreateObject("Box");
    Tweens tweens{100};
};

} // namespace

TEST_F(ObjectTweensTest, MovesScalesAndRotatesFromTheValueAtTheStart) {
    Object* child = box->CreateChild("Child");
    box->GetTransform().SetPosition({100, 0, 0});
    MoveLocalXTo(*child, 10, 0.5f, tweens).SetDelay(0.5f);
    MoveYTo(*box, 50, 0.5f, tweens);
    ScaleTo(*box, {2, 2, 1}, 0.5f, tweens);
    Step(tweens, 29);
    box->GetTransform().SetPosition({200, 49, 0});     // x is free while only y is tweened
    child->GetTransform().SetLocalPosition({4, 0, 0}); // the child's tween starts next frame
    // The child's delay ends on frame 30, where the start is read as 4; frame 45 is halfway, so 4
    // + 6 * 0.5 = 7.
    Step(tweens, 16);
    ExpectNear(child->GetTransform().LocalPosition(), {7, 0, 0});
    Step(tweens, 15);
    EXPECT_EQ(child->GetTransform().LocalPosition(), (Vec3{10, 0, 0}));
    ExpectNear(box->GetTransform().Position(), {200, 50, 0});
    EXPECT_EQ(box->GetTransform().LocalScale(), (Vec3{2, 2, 1}));
}

TEST_F(ObjectTweensTest, RotationTurnsTheShortWay) {
    box->GetTransform().SetEulerAngles({0, 0, -2}); // reads back as 358
    RotateTo(*box, {0, 0, 2}, 0.5f, tweens);
    Step(tweens, 15);
    // Halfway from 358 to 2 the short way is 0; plain interpolation of the two numbers would give
    // 180.
    ExpectNear(box->GetTransform().EulerAngles(), {0, 0, 0});
    Step(tweens, 15);
    ExpectNear(box->GetTransform().EulerAngles(), {0, 0, 2});
}

TEST_F(ObjectTweensTest, TweensOfAnObjectAreKeyedByIt) {
    Object* other = scene->CreateObject("Other");
    MoveTo(*box, {1, 1, 0}, 1, tweens);
    RotateLocalTo(*box, {0, 0, 90}, 1, tweens);
    TweenId kept = ScaleTo(*other, {3, 3, 3}, 1, tweens);
    EXPECT_TRUE(tweens.IsTweening(TweenTarget(*box)));
    // One call ends both the move and the rotation, since both carry the box's key.
    tweens.CancelTarget(TweenTarget(*box));
    EXPECT_FALSE(tweens.IsTweening(TweenTarget(*box)));
    EXPECT_TRUE(tweens.IsRunning(kept));
}

TEST_F(ObjectTweensTest, ADestroyedObjectEndsItsTweenWithoutCompletion) {
    bool completed = false;
    TweenId id = MoveTo(*box, {10, 0, 0}, 1, tweens).OnComplete([&] { completed = true; });
    Step(tweens, 10);
    Object::Destroy(box); // deferred, yet the tween must stop writing at once
    Step(tweens, 1);
    EXPECT_FALSE(tweens.IsRunning(id));
    runner.Step();
    Step(tweens, 60);
    EXPECT_FALSE(completed);
}

TEST_F(ObjectTweensTest, OwnedValuesAndDelayedCallsStopWithTheirOwner) {
    struct Owner : Component {};
    Owner* owner = box->AddComponent<Owner>();
    int updates = 0, calls = 0;
    ValueFor(*owner, 0.0f, 1.0f, 1, tweens).OnUpdate([&](float, float) { ++updates; });
    DelayedCallFor(
        *owner, 0.5f, [&] { ++calls; }, tweens);
    // The tweens were made for the component, yet they are found under its object's key.
    EXPECT_TRUE(tweens.IsTweening(TweenTarget(*box)));
    Step(tweens, 5);
    Object::Destroy(owner);
    runner.Step();
    Step(tweens, 60);
    // The count stays at the five steps made before the component was destroyed, though the sixty
    // that follow would be enough for both the value and the call to finish.
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.RunningCount(), 0);
}
