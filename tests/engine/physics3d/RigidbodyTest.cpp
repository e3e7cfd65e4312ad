/*
 * Checks how bodies move once the engine steps, and how they stay in agreement with transforms,
 * colliders and scene files. A typical test places boxes and bodies, sets fields on them, steps
 * the runner and then reads positions and velocities back. Stepped results are mostly compared
 * with a tolerance or a one-sided bound, while exact equality is kept for bodies that must not
 * have moved or that land on a given pose. The last two tests cover the life of the physics world
 * across an engine reset and the loading of components from JSON.
 */
#include "engine/physics3d/CharacterJoint.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "engine/time/Time.h"
#include "tests/engine/physics3d/Physics3DFixture.h"

#include <array>
#include <cmath>

using namespace rb;

namespace {

class RigidbodyTest : public Physics3DFixture {
protected:
    // Steps whole frames until this much simulated time has passed.
    void Simulate(float seconds) { runner.StepSeconds(seconds); }
};

// An impulse of 4 on a mass of 2 gives a speed of 2 before any further step. With gravity off, the
// distance covered is then that speed times the time. The kinematic body gets the same impulse and
// must stay exactly where it is.
TEST_F(RigidbodyTest, ImpulseChangesVelocityAtOnceAndMovesTheBody) {
    Rigidbody* body = AddBody("Body", {0, 0, 0});
    body->mass = 2;
    body->useGravity = false;
    body->angularDrag = 0;
    runner.Step();

    body->AddImpulse({4, 0, 0});
    EXPECT_NEAR(body->Velocity().x, 2, 1e-5) << "impulse / mass";
    // The elapsed time is measured because whole frames need not add up to exactly one second.
    float startTime = Time::TimeSinceStart();
    Simulate(1);
    float elapsed = Time::TimeSinceStart() - startTime;
    Vec3 p = body->GetTransform().Position();
    EXPECT_NEAR(p.x, 2 * elapsed, 0.05f);
    EXPECT_NEAR(p.y, 0, 1e-4);

    Rigidbody* kinematic = AddBody("Kinematic", {5, 0, 0});
    kinematic->isKinematic = true;
    kinematic->AddImpulse({4, 0, 0});
    runner.Step(10);
    EXPECT_EQ(kinematic->GetTransform().Position(), Vec3(5, 0, 0));
}

// The ground's top is at y = −0.5 + 0.5 = 0, so a unit box rests with its centre at 0.5. The three
// seconds leave time to land and settle, which the low final speed confirms.
TEST_F(RigidbodyTest, DynamicBodyFallsAndComesToRestOnAStaticBox) {
    AddBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* body = AddBody("Body", {0, 3, 0});
    Simulate(3);
    EXPECT_NEAR(body->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(body->Velocity().Length(), 0.05f);
}

TEST_F(RigidbodyTest, ScriptMovesAndPhysicsMovesPlaceTheBody) {
    Rigidbody* body = AddBody("Body", {0, 0, 0});
    body->useGravity = false;
    runner.Step();
    // The position is set by script and the velocity after it; ending beyond x = 3 takes both, the
    // jump to 3 and some motion from there.
    body->GetTransform().SetPosition({3, 0, 0});
    body->SetVelocity({1, 0, 0});
    runner.Step();
    EXPECT_GT(body->GetTransform().Position().x, 3)
        << "a transform set by script moves the body, velocity kept";

    Rigidbody* kinematic = AddBody("Kinematic", {0, 5, 0});
    kinematic->isKinematic = true;
    runner.Step();
    // Both moves are requests that the next step carries out, so the pose is read once before that
    // step and again after it.
    kinematic->MovePosition({1, 5, 0});
    kinematic->MoveRotation(Quat::Euler(0, 0, 90));
    EXPECT_EQ(kinematic->GetTransform().Position(), Vec3(0, 5, 0)) << "a physics move waits for the step";
    runner.Step();
    EXPECT_EQ(kinematic->GetTransform().Position(), Vec3(1, 5, 0));
    EXPECT_NEAR(kinematic->GetTransform().EulerAngles().z, 90, 1e-3);
}

// The flag is assigned between steps and the next steps must act on it. While it is set, gravity
// has no effect and the position stays exactly equal.
TEST_F(RigidbodyTest, KinematicFlagToggledAtRunTime) {
    Rigidbody* body = AddBody("Body", {0, 10, 0});
    body->isKinematic = true;
    runner.Step(30);
    EXPECT_EQ(body->GetTransform().Position(), Vec3(0, 10, 0));

    body->isKinematic = false;
    runner.Step(30);
    EXPECT_LT(body->GetTransform().Position().y, 9);
    EXPECT_LT(body->Velocity().y, -1);

    body->isKinematic = true;
    // The speed gained in the fall is cleared and the body put back, so the last check starts from
    // the same state as the first.
    body->SetVelocity({});
    body->GetTransform().SetPosition({0, 10, 0});
    runner.Step(30);
    EXPECT_EQ(body->GetTransform().Position(), Vec3(0, 10, 0));
}

// The pusher's front face starts at −1.5 and the ball's near face at −0.5, so they meet after
// about 20 moves of 0.05. The remaining 40 moves drive the ball along.
TEST_F(RigidbodyTest, KinematicBodyPushesADynamicOne) {
    Rigidbody* pusher = AddBody("Pusher", {-2, 0, 0});
    pusher->isKinematic = true;
    Rigidbody* ball = AddBody("Ball", {0, 0, 0});
    ball->useGravity = false;
    for (int i = 0; i < 60; ++i) {
        pusher->MovePosition(pusher->GetTransform().Position() + Vec3{0.05f, 0, 0});
        runner.Step();
    }
    EXPECT_GT(ball->GetTransform().Position().x, 0.5f);
    EXPECT_GT(ball->Velocity().x, 2) << "pushed at the pusher's speed of 3 per second";

    // Setting a kinematic body's transform is a teleport: it lends no speed.
    Rigidbody* other = AddBody("Other", {10, 0, 0});
    other->useGravity = false;
    // The pusher's front face lands at 9.1, short of the other body's face at 9.5. Counted as
    // motion, the jump of about 7.6 units in one frame would be a huge speed, and that must not
    // reach the other body.
    pusher->GetTransform().SetPosition({8.6f, 0, 0});
    runner.Step(5);
    EXPECT_LT(other->Velocity().x, 1.5f);
}

// The body starts at its resting height and first has to stay there. Once the ground is disabled,
// a body already at rest must start moving again and drop below y = 0.
TEST_F(RigidbodyTest, DisabledColliderNoLongerHoldsABodyUp) {
    BoxCollider* ground = AddBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* body = AddBody("Body", {0, 0.5f, 0});
    Simulate(0.5f);
    EXPECT_NEAR(body->GetTransform().Position().y, 0.5f, 0.02f);
    ground->SetEnabled(false);
    Simulate(0.5f);
    EXPECT_LT(body->GetTransform().Position().y, 0);
}

// Stretched to three times its height, the box reaches 1.5 below its centre and so starts 1 unit
// deep in the ground. The steps that follow must push it out until it rests at 1.5.
TEST_F(RigidbodyTest, RescalingABodyRescalesItsCollider) {
    AddBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* body = AddBody("Body", {0, 0.5f, 0});
    Simulate(0.5f);
    body->GetTransform().SetLocalScale({1, 3, 1});
    Simulate(2);
    EXPECT_NEAR(body->GetTransform().Position().y, 1.5f, 0.03f);
}

// As an example, 60 steps of 1/60 second leave (61/60)^−60, about 0.371, where e^−1 is about
// 0.368. The tolerance of 0.03 covers that difference.
TEST_F(RigidbodyTest, DragSlowsTheBody) {
    Rigidbody* body = AddBody("Body", {0, 0, 0});
    body->useGravity = false;
    body->drag = 1;
    runner.Step();
    body->SetVelocity({1, 0, 0});
    runner.StepSeconds(1);
    // Each step divides by 1 + drag·Δt: about 1/e after one second.
    EXPECT_NEAR(body->Velocity().x, std::exp(-1.0f), 0.03f);
}

TEST_F(RigidbodyTest, CollidersJoinAndLeaveBodiesAsRigidbodiesComeAndGo) {
    Rigidbody* body = AddBody("Body", {0, 5, 0});
    BoxCollider* child = AddBox("Child", {2, 5, 0}, {1, 1, 1}, 0, &body->GetObject());
    runner.StepSeconds(0.5f);
    float fallen = 5 - body->GetTransform().Position().y;
    EXPECT_GT(fallen, 0.5f);
    EXPECT_NEAR(child->GetTransform().Position().y, body->GetTransform().Position().y, 1e-4)
        << "the child's collider is part of the body and moves with it";
    std::array<Collider3D*, 4> found{};
    // The child's box starts 1 unit to the side of the body's own box, so a small sphere at its
    // centre finds the child alone.
    EXPECT_EQ(physics.OverlapSphere(child->GetTransform().Position(), 0.1f, Layers::AllLayers, found), 1);
    EXPECT_EQ(found[0], child);

    // Without its body the collider stays put as a static one, still found by queries.
    body->SetEnabled(false);
    Vec3 held = body->GetTransform().Position();
    runner.StepSeconds(0.5f);
    EXPECT_EQ(body->GetTransform().Position(), held);
    EXPECT_EQ(physics.OverlapSphere(child->GetTransform().Position(), 0.1f, Layers::AllLayers, found), 1);

    body->SetEnabled(true);
    runner.StepSeconds(0.2f);
    EXPECT_LT(body->GetTransform().Position().y, held.y);
}

// The body a collider joins is cached; moving the collider under a body, or destroying that
// body, must still show at the next sync.
TEST_F(RigidbodyTest, ACollidersBodyFollowsReparentingAndDestruction) {
    Rigidbody* body = AddBody("Body", {0, 5, 0});
    BoxCollider* loose = AddBox("Loose", {2, 5, 0}, {1, 1, 1});
    runner.Step();
    loose->GetObject().SetParent(&body->GetObject(), true);
    // Measured rather than taken as 0, because the body already fell for one frame while the loose
    // box stood still.
    const float offset = loose->GetTransform().Position().y - body->GetTransform().Position().y;
    runner.StepSeconds(0.5f);
    EXPECT_LT(loose->GetTransform().Position().y, 4.5f) << "joined the falling body";
    EXPECT_NEAR(loose->GetTransform().Position().y - body->GetTransform().Position().y, offset, 1e-4);

    Object::Destroy(body);
    std::array<Collider3D*, 4> found{};
    // Asked before any step has run since the destruction: the collider must outlive its body in
    // the queries and be found just once.
    EXPECT_EQ(physics.OverlapSphere(loose->GetTransform().Position(), 0.1f, Layers::AllLayers, found), 1);
    EXPECT_EQ(found[0], loose);
    runner.Step();
    const Vec3 at = loose->GetTransform().Position();
    runner.StepSeconds(0.3f);
    EXPECT_EQ(loose->GetTransform().Position(), at) << "static once the body is gone";
}

// The fixture's scene and physics date from before the reset, so nothing here uses them afterwards
// and a new scene is made. Existing reports the world without creating one, which is how the test
// sees it vanish and then come back when the components are added.
TEST_F(RigidbodyTest, EngineResetDropsTheWorldAndTheNextUseStepsAFreshOne) {
    AddBody("Body", {0, 0, 0});
    Engine::Reset();
    EXPECT_EQ(Physics3D::Existing(), nullptr);

    Scene* next = Engine::Instance().Scenes().CreateScene("Next");
    Object* o = next->CreateObject("Faller");
    o->AddComponent<BoxCollider>();
    o->AddComponent<Rigidbody>();
    ASSERT_NE(Physics3D::Existing(), nullptr);
    runner.StepSeconds(0.5f);
    EXPECT_LT(o->GetTransform().Position().y, -0.5f);
}

TEST_F(RigidbodyTest, SceneFilesSetBodyAndColliderFields) {
    // The component types are registered first, so that the loader can turn the type names in the
    // JSON into components.
    RegisterPhysics3DComponents();
    auto& scenes = Engine::Instance().Scenes();
    scenes.RegisterSceneSource("Bodies", R"({"objects": [
      {"name": "Anchor", "position": [0, 5, 0], "components": [
         {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.25}]},
      {"name": "Bob", "position": [0, 4, 0], "layer": "Touchable3D", "components": [
         {"type": "Rigidbody", "mass": 3, "drag": 0.5, "useGravity": false, "velocity": [1, 0, 0]},
         {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 0.5, 0], "isTrigger": false},
         {"type": "CharacterJoint", "connectedBody": "Anchor", "anchor": [0, 1, 0], "swing1Limit": 10}]}
    ]})");
    // No frame is stepped after loading, so the velocity can be compared exactly with the one in
    // the file.
    ASSERT_TRUE(scenes.LoadScene("Bodies", LoadSceneMode::Additive));
    Scene* loaded = scenes.GetSceneByName("Bodies");
    Object* bob = loaded->Find("Bob");
    auto* body = bob->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 3);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->Velocity(), Vec3(1, 0, 0));
    EXPECT_EQ(bob->GetComponent<BoxCollider>()->size, Vec3(1, 2, 1));
    auto* joint = bob->GetComponent<CharacterJoint>();
    ASSERT_NE(joint, nullptr);
    // The file gives the connected body as an object name, and the joint must end up holding that
    // object's Rigidbody.
    EXPECT_EQ(joint->connectedBody.Get(), loaded->Find("Anchor")->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(joint->swing1Limit, 10);
    EXPECT_FLOAT_EQ(loaded->Find("Anchor")->GetComponent<SphereCollider>()->radius, 0.25f);
}

} // namespace
