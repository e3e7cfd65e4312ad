/*
 * Checks two helpers that act on a Fluid: Wind, which pushes the particles inside its collider,
 * and Joystick, which turns the gravity of a fluid it controls. Both tests set up the fluid on an
 * inactive object and activate it afterwards, step the runner so that the helper takes effect, and
 * read the results from the fluid's own particles and parameters.
 */
#include "core/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"
#include "physics/helpers/Joystick.h"
#include "physics/helpers/Wind.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

TEST(WindTest, BlowsTheParticlesInItsColliderAlongItsTurnedXAxis) {
    HeadlessRunner runner;
    RegisterPhysics2DComponents();
    Scene* scene = Engine::Instance().Scenes().CreateScene("Wind");
    Object* fluidObject = scene->CreateObject("Fluid");
    // Kept inactive while the parameters are filled in, so the capacity and limits are already in
    // place when the fluid is activated.
    fluidObject->SetActive(false);
    Fluid* fluid = fluidObject->AddComponent<Fluid>();
    fluid->simulationPars.capacity = 2;
    fluid->simulationPars.h = 1;
    fluid->simulationPars.velocityLimit = 1000;
    fluidObject->SetActive(true);
    fluid->AddParticle({0, 0}, {0, 0}, 0, false);
    // The box below reaches 10 each way from the origin, so the first particle is inside it and
    // this one, at x = 100, is far outside.
    fluid->AddParticle({100, 0}, {0, 0}, 0, false);

    Object* windObject = scene->CreateObject("Wind");
    // A quarter turn about z takes the x axis from (1, 0) to (0, 1), so the wind blows straight
    // up.
    windObject->GetTransform().SetEulerAngles({0, 0, 90});
    auto* box = windObject->AddComponent<BoxCollider2D>();
    box->SetSize({20, 20});
    box->SetTrigger(true);
    auto* wind = windObject->AddComponent<Wind>();
    // The direction has length 1, so the push on a particle inside is (0, 4). The force checked at
    // the end is 4 and not 8, so pushes from successive passes do not pile up.
    wind->windPower = 4;
    runner.Step(); // registers, then blows at the next passes
    EXPECT_NEAR(wind->WindDirection().x, 0, 1e-6f);
    EXPECT_NEAR(wind->WindDirection().y, 1, 1e-6f);
    runner.Step();
    EXPECT_GT(fluid->particles()[0].pos.y, 0) << "blown up";
    EXPECT_EQ(fluid->particles()[1].pos.y, 0) << "outside the wind";
    EXPECT_NEAR(fluid->particles()[0].force.y, 4, 1e-5f); // the second pass's push, used next step
}

TEST(PadFluidTest, AButtonTurnsTheControlledFluidsGravityKeepingItsLength) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Pad");
    std::string error;
    std::shared_ptr<Sprite> square = Sprite::Load("images/square", error);
    ASSERT_TRUE(square) << error;
    Object* target = scene->CreateObject("Fluid");
    target->SetActive(false);
    Fluid* fluid = target->AddComponent<Fluid>();
    fluid->simulationPars.capacity = 1;
    // Gravity points down with length 10. Pressing left must turn it to (-10, 0), with the length
    // kept.
    fluid->simulationPars.gravity = {0, -10};
    target->SetActive(true);
    Object* pad = scene->CreateObject("Pad");
    pad->AddComponent<SpriteRenderer>()->sprite = square;
    pad->GetTransform().SetLocalScale({200, 200, 1});
    auto* joystick = pad->AddComponent<Joystick>();
    // The controlled object carries a Fluid, so the joystick turns its gravity; without one, a
    // held button would move the object itself.
    joystick->controlObject = target;
    const Vec3 offsets[] = {{-40, 0, 0}, {40, 0, 0}, {0, 40, 0}, {0, -40, 0}};
    Handle<SpriteRenderer>* buttons[] = {&joystick->left, &joystick->right, &joystick->up, &joystick->down};
    for (int b = 0; b < 4; ++b) {
        Object* button = scene->CreateObject("Button");
        button->GetTransform().SetPosition(offsets[b]);
        *buttons[b] = button->AddComponent<SpriteRenderer>();
    }
    runner.Step();
    // Two units from the left button's centre at x = -40, near enough to press it.
    Game::PointerDownWorldPos.Raise({-38, 0, 0});
    runner.Step();
    EXPECT_FLOAT_EQ(fluid->simulationPars.gravity.x, -10);
    EXPECT_FLOAT_EQ(fluid->simulationPars.gravity.y, 0);
    EXPECT_EQ(target->GetTransform().Position().x, 0) << "the fluid's object stays";
    // Pointer events are global, so the press is ended before the test leaves.
    Game::PointerUpWorldPos.Raise({-38, 0, 0});
}

} // namespace
