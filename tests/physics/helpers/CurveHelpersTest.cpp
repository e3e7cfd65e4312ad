/*
 * Puts CurveMovement, KeepInCurve and Joystick on objects in a scene and checks where those
 * objects end up as HeadlessRunner steps time forward. A test builds its objects and wires their
 * fields, runs one step, and then acts through a method call, a changed transform or a pointer
 * event. The first two tests share a straight path, on which progress can be read directly from x.
 * Pointer events are global, so the joystick test ends by raising the pointer.
 */
#include "core/Game.h"
#include "engine/anim/BezierSpline.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "physics/PhysicsComponents.h"
#include "physics/helpers/CurveMovement.h"
#include "physics/helpers/Joystick.h"
#include "physics/helpers/KeepInCurve.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

class CurveHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterPhysicsComponents();
        scene = Engine::Instance().Scenes().CreateScene("Curves");
    }

    // A straight path from (0, 0) to (10, 0).
    BezierSpline* MakeLine() {
        Object* path = scene->CreateObject("Path");
        auto* spline = path->AddComponent<BezierSpline>();
        // Inner control points at one third and two thirds make the cubic linear in its parameter,
        // so x is ten times the parameter and halfway along is x = 5.
        spline->SetControlPoints({{0, 0, 0}, {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0}}, false);
        return spline;
    }

    HeadlessRunner runner;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(CurveHelpersTest, AMoveOfTwoSecondsReachesTheEndAndThenSaysSo) {
    Object* mover = scene->CreateObject("Mover");
    // The path lies at z = 0, so a z of 5 shows whether the move leaves the object's own depth
    // alone.
    mover->GetTransform().SetPosition({0, 0, 5});
    auto* movement = mover->AddComponent<CurveMovement>();
    movement->curve = MakeLine();
    movement->duration = 2;
    int completed = 0;
    movement->onMoveComplete.AddListener([&] { ++completed; });
    runner.Step();
    movement->StartMove(0);
    runner.StepSeconds(1.0f);
    EXPECT_NEAR(mover->GetTransform().Position().x, 5, 0.2f);
    EXPECT_EQ(mover->GetTransform().Position().z, 5);
    // At 1.98 of 2 seconds the object already stands at the end, yet completion must wait until
    // the duration has passed, which the next 0.05 seconds bring about.
    runner.StepSeconds(0.98f);
    EXPECT_NEAR(mover->GetTransform().Position().x, 10, 1e-3f);
    EXPECT_EQ(completed, 0);
    runner.StepSeconds(0.05f);
    EXPECT_EQ(completed, 1);
}

TEST_F(CurveHelpersTest, ASliderDraggedPastTheEndSticksToTheLastSample) {
    Object* knob = scene->CreateObject("Knob");
    auto* slider = knob->AddComponent<KeepInCurve>();
    slider->curve = MakeLine();
    runner.Step();
    // The knob is dragged past the end and off the line at once: x must come back to 10 and y to
    // 0, with the place reading 1.
    knob->GetTransform().SetPosition({14, 3, 2});
    runner.Step();
    EXPECT_FLOAT_EQ(slider->PlaceOnCurve(), 1);
    EXPECT_NEAR(knob->GetTransform().Position().x, 10, 1e-3f);
    EXPECT_EQ(knob->GetTransform().Position().y, 0);
    knob->GetTransform().SetPosition({2.5f, 1, 2});
    runner.Step();
    // x = 2.5 on a path of 10 is a place of 0.25. The tolerance of just over a hundredth allows
    // for landing on a nearby sample instead of the exact spot.
    EXPECT_NEAR(slider->PlaceOnCurve(), 0.25f, 0.011f);
}

TEST_F(CurveHelpersTest, HoldingAPadButtonMovesAboutFiftyStepsASecondUntilLetGo) {
    std::string error;
    std::shared_ptr<Sprite> square = Sprite::Load("images/square", error);
    ASSERT_TRUE(square) << error;
    Object* pad = scene->CreateObject("Pad");
    auto* padSprite = pad->AddComponent<SpriteRenderer>();
    padSprite->sprite = square;
    pad->GetTransform().SetLocalScale({200, 200, 1});
    Object* target = scene->CreateObject("Target");
    auto* joystick = pad->AddComponent<Joystick>();
    joystick->controlObject = target;
    const Vec3 offsets[] = {{-40, 0, 0}, {40, 0, 0}, {0, 40, 0}, {0, -40, 0}};
    // Matches the offsets by index, so the first button goes to the left at x = -40 and the last
    // goes down at y = -40.
    Handle<SpriteRenderer>* buttons[] = {&joystick->left, &joystick->right, &joystick->up, &joystick->down};
    for (int b = 0; b < 4; ++b) {
        Object* button = scene->CreateObject("Button");
        button->GetTransform().SetPosition(offsets[b]);
        *buttons[b] = button->AddComponent<SpriteRenderer>();
    }
    runner.Step();
    // The buttons sit 40 from the centre, so a pad wider than 100 reaches beyond them on the x
    // axis. Failing here tells a wrong sprite size from a joystick error.
    ASSERT_GT(padSprite->GetBounds().Size().x, 100.0f);

    // The press lands 2 short of the up button's centre, so it need not be exact. Fifty steps in
    // the second that follows move the target by about 50, one unit a step.
    Game::PointerDownWorldPos.Raise({0, 38, 0});
    runner.StepSeconds(1.0f);
    float moved = target->GetTransform().Position().y;
    EXPECT_NEAR(moved, 50, 3);
    EXPECT_NE(joystick->up->color, Color::White());
    // Sliding onto another button lets go and presses nothing.
    Game::PointerMoveWorldPos.Raise({40, 0, 0});
    runner.StepSeconds(0.5f);
    // An exact comparison, since no step at all may follow once the pointer has slid away.
    EXPECT_EQ(target->GetTransform().Position().y, moved);
    EXPECT_EQ(target->GetTransform().Position().x, 0);
    EXPECT_EQ(joystick->up->color, Color::White());
    // Ends the press, so that no pointer is left down when the test finishes.
    Game::PointerUpWorldPos.Raise({40, 0, 0});
}
