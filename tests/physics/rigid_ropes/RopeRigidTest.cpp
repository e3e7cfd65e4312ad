/*
 * Builds a rope of rigid bodies between two end objects and checks its layout, the pull of its
 * links and the separate damping component. The bodies are copies of a template and are joined by
 * links that act through impulses, so a test displaces a body or sets its speed, steps the runner
 * and reads the velocity back.
 */
#include "physics/rigid_ropes/RopeRigid.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "physics/PhysicsComponents.h"
#include "physics/rigid_ropes/SpeedDamping.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace rb;

namespace {

class RopeRigidTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysics3DComponents();
        RegisterPhysicsComponents();
        scene = Engine::Instance().Scenes().CreateScene("RopeRigid");
    }

    RopeRigid* MakeRope(float span, float step) {
        Object* templ = scene->CreateObject("Bead");
        templ->SetActive(false);
        // Without gravity, a bead's velocity comes from the links alone.
        templ->AddComponent<Rigidbody>()->useGravity = false;
        templ->AddComponent<SphereCollider>();
        Object* ropeObject = scene->CreateObject("Rope");
        auto* rope = ropeObject->AddComponent<RopeRigid>();
        rope->bodyTemplate = templ;
        rope->end1 = scene->CreateObject("End1");
        rope->end2 = scene->CreateObject("End2");
        rope->end2->GetTransform().SetPosition({span, 0, 0});
        rope->step = step;
        // Bodies and links are read as soon as this returns, so the step must run here, after the
        // template, ends and spacing are set.
        runner.Step();
        return rope;
    }

    HeadlessRunner runner;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(RopeRigidTest, BodiesAreSpacedByTheStepWithKinematicEnds) {
    RopeRigid* rope = MakeRope(4, 1);
    ASSERT_EQ(rope->bodies.size(), 5u);
    EXPECT_EQ(rope->links.size(), 4u);
    EXPECT_TRUE(rope->bodies.front()->isKinematic);
    EXPECT_TRUE(rope->bodies.back()->isKinematic);
    EXPECT_FLOAT_EQ(rope->links[2].restLen, 1);
    // With no usable spacing only the two ends remain.
    EXPECT_EQ(MakeRope(4, 0)->bodies.size(), 2u); // no endless rope from a spacing of zero
}

TEST_F(RopeRigidTest, ImpulsesPullAStretchedLinkBackTowardItsRestLength) {
    RopeRigid* rope = MakeRope(2, 1);
    Rigidbody& middle = *rope->bodies[1].Get();
    // The neighbours sit at (0, 0) and (2, 0), each about 1.414 away against a rest length of 1.
    // Their sideways pulls cancel and their downward pulls add up.
    middle.GetTransform().SetPosition({1, 1, 0}); // both links stretched to sqrt 2
    runner.Step();
    Vec3 v = middle.Velocity();
    EXPECT_LT(v.y, -1.0f); // both links pull it straight down
    EXPECT_NEAR(v.x, 0, 1e-3f);
}

TEST_F(RopeRigidTest, SpeedDampingSlowsItsBodyEveryStep) {
    Object* object = scene->CreateObject("Damped");
    auto* body = object->AddComponent<Rigidbody>();
    body->useGravity = false;
    object->AddComponent<SphereCollider>();
    object->AddComponent<SpeedDamping>();
    runner.Step();
    body->SetVelocity({10, 0, 0});
    runner.Step(10);
    // 10 * 0.99^5 is about 9.51, a loss of one percent five times over, while ten steps are run.
    // The lower bound rules out a body stopped or thrown into reverse.
    EXPECT_LT(body->Velocity().x, 10 * std::pow(0.99f, 5.0f));
    EXPECT_GT(body->Velocity().x, 0.0f);
}
