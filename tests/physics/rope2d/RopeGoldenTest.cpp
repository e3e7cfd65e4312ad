// Both rope solvers stepped through a fixed scene, pinned to the positions they gave when they
// were written: a change in the order or the arithmetic of a step shows here.
#include "RopeFixture.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "physics/rope3d/Rope.h"

using namespace rb;
using rb::testing::RopeFixture;

namespace {

// One expected particle position. The index goes straight into the rope's points, so a row must
// name a particle that exists; z is compared only in the 3D test.
struct Golden {
    size_t particle;
    float x, y, z;
};

} // namespace

// Two spans of five links make 11 particles, with only the left end held.
TEST_F(RopeFixture, The2DSolverGivesTheSamePositionsAsWhenItWasWritten) {
    Rope2D* rope = MakeRope({{-40, 30}, {0, 10}, {50, 40}}, 5);
    HandleAt(0)->isFixed = true;
    rope->stepIterations = 3;
    rope->damping = 0.98f;
    rope->stiffness = 0.9f;
    rope->restLenK = 0.8f;
    // The box's top lies at y -15, below the handles, so the rope has to fall before it can touch.
    MakeBox({10, -20}, {60, 10});
    Begin(rope);
    for (int step = 0; step < 40; ++step)
        rope->FixedUpdate();
    const Golden golden[] = {
#include "golden/rope2d.inc"
    };
    for (const Golden& g : golden) {
        const RopePoint2D& p = rope->points[g.particle];
        // Compared exactly and not within a tolerance: even regrouping a float sum can change the
        // last bit and fail here.
        EXPECT_EQ(p.position.x, g.x) << g.particle;
        EXPECT_EQ(p.position.y, g.y) << g.particle;
    }
}

TEST_F(RopeFixture, The3DSolverGivesTheSamePositionsAsWhenItWasWritten) {
    // The fixture registers only the 2D physics components, so the 3D ones are added before the
    // box collider is created.
    RegisterPhysics3DComponents();
    Object* box = scene->CreateObject("Box");
    box->SetLayer(Layers::RopeColliders);
    box->GetTransform().SetPosition({0.2f, 0.6f, 0.5f});
    box->AddComponent<BoxCollider>()->size = {1, 0.3f, 0.4f};
    ropeObject = scene->CreateObject("Rope");
    ropeObject->GetTransform().SetPosition({0, 1, 0});
    ropeObject->SetActive(false);
    auto* rope = ropeObject->AddComponent<Rope>();
    rope->length = 3;
    // 3 / 0.25 gives 12 links, hence particles 0 to 12.
    rope->step = 0.25f;
    rope->constrainsSteps = 2;
    rope->damping = 0.99f;
    rope->end1 = scene->CreateObject("End1");
    rope->end2 = scene->CreateObject("End2");
    ropeObject->SetActive(true);
    runner.Step();
    // Disabled after the frame that builds it, so the engine adds no steps to the forty below.
    rope->SetEnabled(false);
    for (int step = 0; step < 40; ++step)
        rope->FixedUpdate();
    const Golden golden[] = {
#include "golden/rope3d.inc"
    };
    for (const Golden& g : golden) {
        const RopePoint& p = rope->points[g.particle];
        EXPECT_EQ(p.position.x, g.x) << g.particle;
        EXPECT_EQ(p.position.y, g.y) << g.particle;
        EXPECT_EQ(p.position.z, g.z) << g.particle;
    }
}
