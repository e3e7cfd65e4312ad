/*
 * Checks small helper components that limit a transform or change the velocity of a 2D body. Each
 * test builds its objects in a new scene without gravity, so the helper under test is what moves
 * them, then sets a pose or velocity and reads the result. Limits are applied by stepping the
 * runner, while collision and trigger callbacks are called directly with a hand-filled
 * Collision2D, so no real contact is needed.
 */
#include "core/UserProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "physics/PhysicsComponents.h"
#include "physics/helpers/CircleForce.h"
#include "physics/helpers/ConstrainRotation.h"
#include "physics/helpers/KeepInArea.h"
#include "physics/helpers/KeepInRadius.h"
#include "physics/helpers/PandaBatut.h"
#include "physics/helpers/StartVelocity.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace rb;

namespace {

class ForceHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysics2DComponents();
        RegisterPhysicsComponents();
        scene = Engine::Instance().Scenes().CreateScene("Helpers");
        // Gravity belongs to the shared physics instance, so it is set for each test; otherwise
        // falling would add to the velocities being checked.
        Physics2D::Instance().SetGravity({0, 0});
    }

    Rigidbody2D* MakeBall(Vec2 at) {
        Object* ball = scene->CreateObject("Ball");
        ball->GetTransform().SetPosition({at.x, at.y, 0});
        ball->AddComponent<CircleCollider2D>();
        return ball->AddComponent<Rigidbody2D>();
    }

    HeadlessRunner runner;
    Scene* scene = nullptr;
};

} // namespace

// Angles about z are first read as 0 to 360 and then held to at most 90, so 120 becomes 90 and 45
// stays. The tilts of 20 and 30 about x and y must be removed.
TEST_F(ForceHelpersTest, RotationIsHeldAboutZWithinTheRangeReadFrom0To360) {
    struct Case {
        float z, expect;
    };
    // Just under 0 reads as 350 and goes to the top of the range, as the level expects.
    const Case cases[] = {{45, 45}, {120, 90}, {-10, 90}, {0, 0}};
    Object* object = scene->CreateObject("Lid");
    object->AddComponent<ConstrainRotation>();
    for (const Case& c : cases) {
        object->GetTransform().SetEulerAngles({20, 30, c.z});
        runner.Step();
        Vec3 e = object->GetTransform().EulerAngles();
        EXPECT_NEAR(e.z, c.expect, 1e-3f) << c.z;
        EXPECT_NEAR(e.x, 0, 1e-3f);
        EXPECT_NEAR(e.y, 0, 1e-3f);
    }
}

TEST_F(ForceHelpersTest, TheTrampolineSendsBodiesOffAtLeastAtItsSpeed) {
    struct Case {
        Vec2 velocity, expect;
    };
    // A slower body is brought up to a speed of 100 along its own direction: (30, 40) has length
    // 50, so it doubles to (60, 80). A speed of 150 is left alone, and a body at rest has no
    // direction to scale and stays at rest.
    const Case cases[] = {{{0, 30}, {0, 100}}, {{0, 150}, {0, 150}}, {{30, 40}, {60, 80}}, {{0, 0}, {0, 0}}};
    UserProgress::Instance().SetEnableVibrations(1);
    Object* trampoline = scene->CreateObject("Trampoline");
    auto* batut = trampoline->AddComponent<PandaBatut>();
    Rigidbody2D* ball = MakeBall({0, 50});
    runner.Step();
    for (const Case& c : cases) {
        ball->SetVelocity(c.velocity);
        Collision2D hit;
        hit.otherRigidbody = ball;
        // No step runs between setting the velocity and reading it, so the result comes from the
        // callback alone.
        batut->OnCollisionEnter2D(hit);
        EXPECT_NEAR(ball->Velocity().x, c.expect.x, 1e-3f);
        EXPECT_NEAR(ball->Velocity().y, c.expect.y, 1e-3f);
    }
}

TEST_F(ForceHelpersTest, ACircleForcePushesOutwardButNotABodyOverItsCentre) {
    Object* field = scene->CreateObject("Field");
    auto* force = field->AddComponent<CircleForce>();
    force->magnitude = 500;
    Rigidbody2D* aside = MakeBall({3, 0});
    // This body lies exactly on the centre of the field, where the outward direction has zero
    // length. It must get no push, and a NaN would fail the comparisons below.
    Rigidbody2D* centred = MakeBall({0, 0});
    runner.Step();
    for (Rigidbody2D* body : {aside, centred}) {
        Collision2D inside;
        inside.otherCollider = body->GetComponent<Collider2D>();
        force->OnTriggerStay2D(inside);
    }
    // The force reaches the velocity only when the physics next steps.
    runner.Step();
    EXPECT_GT(aside->Velocity().x, 0.0f);
    EXPECT_EQ(centred->Velocity().x, 0.0f);
    EXPECT_EQ(centred->Velocity().y, 0.0f);
}

TEST_F(ForceHelpersTest, AreaAndRadiusKeepTheirObjectsIn) {
    Object* area = scene->CreateObject("Area");
    // A box of 10 by 10 about the origin reaches 5 each way, so x = 20 is brought back to 5 while
    // y = 3 is already inside. Depth is not part of the area, so z stays 4.
    area->AddComponent<BoxCollider2D>()->SetSize({10, 10});
    Object* inBox = scene->CreateObject("InBox");
    inBox->AddComponent<KeepInArea>()->area = area->GetComponent<BoxCollider2D>();
    Object* tethered = scene->CreateObject("Tethered");
    // Set before the first step, because this starting place becomes the centre of the radius.
    // Going to z = 11 is then 10 away, and a radius of 2 pulls it back to z = 1 + 2 = 3.
    tethered->GetTransform().SetPosition({1, 1, 1});
    tethered->AddComponent<KeepInRadius>()->radius = 2;
    runner.Step();
    inBox->GetTransform().SetPosition({20, 3, 4});
    tethered->GetTransform().SetPosition({1, 1, 11});
    runner.Step();
    EXPECT_NEAR(inBox->GetTransform().Position().x, 5, 1e-3f);
    EXPECT_NEAR(inBox->GetTransform().Position().y, 3, 1e-3f);
    EXPECT_EQ(inBox->GetTransform().Position().z, 4);
    EXPECT_NEAR(tethered->GetTransform().Position().z, 3, 1e-4f);
}

TEST_F(ForceHelpersTest, AStartVelocityIsGivenAgainOnEveryEnable) {
    Rigidbody2D* ball = MakeBall({0, 0});
    auto* start = ball->GetObject().AddComponent<StartVelocity>();
    runner.Step();
    EXPECT_FLOAT_EQ(ball->Velocity().y, -20);
    // A different velocity makes the second start visible. It must replace this one; adding to it
    // would leave x at 5 and y at -15.
    ball->SetVelocity({5, 5});
    start->SetEnabled(false);
    start->SetEnabled(true);
    // Read without a step in between, so enabling must set the velocity at once.
    EXPECT_FLOAT_EQ(ball->Velocity().y, -20);
    EXPECT_FLOAT_EQ(ball->Velocity().x, 0);
}
