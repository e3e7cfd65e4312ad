/*
 * Checks the 3D rope solver: how particles and links are laid out, how ends and floor constrain
 * them, and which layers the rope collides with. MakeRope configures an inactive rope, wakes it,
 * runs the frame that builds the particles and then disables it. After that, tests overwrite
 * particle state directly and call FixedUpdate for one step at a time.
 */
#include "physics/rope3d/Rope.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "physics/PhysicsComponents.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// A rope along the world z axis at height 5, switched off once built so a test steps it by hand.
class Rope3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterPhysics3DComponents();
        RegisterPhysicsComponents();
        scene = Engine::Instance().Scenes().CreateScene("Rope3D");
    }

    Rope* MakeRope(float length, float step, int layer = Layers::Default) {
        ropeObject = scene->CreateObject("Rope");
        ropeObject->SetLayer(layer);
        ropeObject->GetTransform().SetPosition({0, 5, 0});
        // Kept inactive until length, spacing, ends and bead are in place, since the particles are
        // built from them once the rope runs.
        ropeObject->SetActive(false);
        ropeObject->AddComponent<LineRenderer>();
        auto* rope = ropeObject->AddComponent<Rope>();
        rope->length = length;
        rope->step = step;
        rope->end1 = scene->CreateObject("End1");
        rope->end2 = scene->CreateObject("End2");
        Object* templ = scene->CreateObject("Bead");
        templ->SetActive(false);
        rope->pointRenderer = templ;
        ropeObject->SetActive(true);
        runner.Step();
        // Disabled only after the frame above; any earlier and there would be no particles to
        // test.
        rope->SetEnabled(false);
        return rope;
    }

    Object* MakeBox(const Vec3& center, int layer) {
        Object* box = scene->CreateObject("Box");
        box->SetLayer(layer);
        box->GetTransform().SetPosition(center);
        // Two units a side, so the top face lies 1 above the centre.
        box->AddComponent<BoxCollider>()->size = {2, 2, 2};
        return box;
    }

    HeadlessRunner runner;
    Scene* scene = nullptr;
    Object* ropeObject = nullptr;
};

} // namespace

TEST_F(Rope3DTest, EndsTenApartWithUnitSpacingMakeElevenParticles) {
    Rope* rope = MakeRope(10, 1);
    ASSERT_EQ(rope->points.size(), 11u);
    EXPECT_EQ(rope->links.size(), 10u);
    EXPECT_TRUE(rope->points.front().isFixed);
    EXPECT_TRUE(rope->points.back().isFixed);
    EXPECT_FALSE(rope->points[5].isFixed);
    // The rope is centred on its object: ten units along z run from -5 to 5.
    EXPECT_EQ(rope->points.front().position, Vec3(0, 5, -5));
    // The two end particles get no bead, which leaves 11 - 2 = 9.
    EXPECT_EQ(ropeObject->ChildCount(), 9); // one bead per inner particle
    EXPECT_FLOAT_EQ(rope->links[3].restLen, 1);
}

// Length divided by spacing has no finite answer here, so the rope falls back to its two ends and
// one link.
TEST_F(Rope3DTest, ASpacingOfZeroMakesTheLeastRopeNotAnEndlessOne) {
    Rope* rope = MakeRope(10, 0);
    EXPECT_EQ(rope->points.size(), 2u);
    EXPECT_EQ(rope->links.size(), 1u);
}

TEST_F(Rope3DTest, TheFloorHoldsParticlesAndTheirSpeedComesFromThere) {
    Rope* rope = MakeRope(4, 1);
    // Both positions are lowered together; otherwise the drop from 5 would count as movement.
    for (RopePoint& p : rope->points)
        p.position.y = p.prevPosition.y = 0.06f;
    rope->points[2].velocity = {0, -10, 0};
    rope->FixedUpdate();
    const RopePoint& p = rope->points[2];
    EXPECT_FLOAT_EQ(p.position.y, 0.05f);
    // At -10 a step of about 1/60 would carry the particle some 0.17 down, through the floor. It
    // is stopped at 0.05, and its speed is taken from the distance really moved: -0.01 * 60, about
    // -0.6.
    EXPECT_FLOAT_EQ(p.velocity.y, (0.05f - 0.06f) * 59.999996f);
}

TEST_F(Rope3DTest, AnEndObjectMovedDragsItsParticleInTheNextStep) {
    Rope* rope = MakeRope(4, 1);
    rope->end2->GetTransform().SetPosition({1, 6, 3});
    rope->FixedUpdate();
    EXPECT_EQ(rope->points.back().position, Vec3(1, 6, 3));
    // The end object drives the particle and isn't written back to a different place.
    EXPECT_EQ(rope->end2->GetTransform().Position(), Vec3(1, 6, 3));
}

// The layer rule isn't symmetric: a rope on Default is pushed by a box on Rope1, but a rope on
// Rope1 ignores a box on Default.
TEST_F(Rope3DTest, ARopeCollidesWithTheOtherRopeLayerButNotItsOwn) {
    struct Case {
        int ropeLayer, boxLayer;
        bool pushed;
    };
    const Case cases[] = {
        {Layers::Rope1, Layers::Rope2, true},         {Layers::Rope1, Layers::Rope1, false},
        {Layers::Rope1, Layers::RopeColliders, true}, {Layers::Rope2, Layers::Rope2, false},
        {Layers::Default, Layers::Rope1, true},       {Layers::Rope1, Layers::Default, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ropeLayer << " against " << c.boxLayer);
        Rope* rope = MakeRope(4, 1, c.ropeLayer);
        rope->collisionR = 0.5f;
        // The middle particle sits 0.1 above the box's top face (y 5).
        Object* box = MakeBox({0, 4, 0}, c.boxLayer);
        // Runs a frame with the new box in the scene; the rope is disabled and doesn't move
        // meanwhile.
        runner.Step();
        rope->points[2].position = rope->points[2].prevPosition = {0, 5.1f, 0};
        rope->points[2].velocity = {};
        for (RopePointLink& link : rope->links)
            link.restLen = 0; // links pull, but the test reads the push only
        // No constraint passes, so the links can't drag the particle during the step.
        rope->constrainsSteps = 0;
        rope->FixedUpdate();
        // A push lifts the particle to about 5 + 0.5 = 5.5, while an ignored box leaves it near
        // 5.1; 5.3 separates the two.
        EXPECT_EQ(rope->points[2].position.y > 5.3f, c.pushed) << rope->points[2].position.y;
        // The box has to go as well: the next case puts its own in the same place, and a leftover
        // one could push the particle.
        Object::Destroy(ropeObject);
        Object::Destroy(box);
        runner.Step();
    }
}
