/*
 * Checks what acts on fluid particles from outside the solver: tethers, bounds, water and swipes.
 * Most tests build a small fluid, attach one component to a scene object, step the world so that
 * the component starts, and compare particle positions with worked values. To put a particle in a
 * chosen spot in the middle of a frame, a test subscribes to the fluid's StartCollisions, which
 * hands it the fluid before the tether acts. The water test calls its component directly, and the
 * swipe test sends pointer events.
 */
#include "core/Game.h"
#include "fluid/FluidAnchor.h"
#include "fluid/FluidBounds.h"
#include "fluid/FluidExternalLink.h"
#include "fluid/FluidLevel.h"
#include "fluid/Water2D.h"
#include "tests/fluid/FluidWorldFixture.h"

#include <cfloat>

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

class FluidConstraintsTest : public FluidWorldFixture {};

TEST_F(FluidConstraintsTest, AnAnchorPullsAStrayParticleBackOncePerPass) {
    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({10, 0}, {0, 0}, 0, false); // caught with rest length 10
    Object* object = scene->CreateObject("Anchor");
    object->AddComponent<FluidAnchor>()->radius = 10;
    runner.Step(); // the anchor catches the particle after this frame's passes
    ASSERT_EQ(object->GetComponent<FluidAnchor>()->Tether().links.size(), 1u);
    // Moving pos and prevPos together leaves no displacement between them, so the tether alone
    // accounts for the change measured after the step.
    Subscription stray = fluid.StartCollisions.Subscribe([](Fluid& f) {
        f.particles()[0].pos = {12, 0};
        f.particles()[0].prevPos = {12, 0};
    });
    runner.Step();
    // The stretch is 10 - 12 = -2 and the factor is 0.01125, so 2 * -2 * 0.01125 * 20 = -0.9 and
    // the particle ends near 11.1.
    float expected = 12 + 2 * (10 - (12 + FLT_EPSILON)) * (0.15f * 0.15f * 0.5f) * 20;
    EXPECT_NEAR(Pos(fluid, 0).x, expected, 1e-5f); // about 0.9 towards the anchor
    // Without this, both handlers would place the particle in the next step.
    stray.Reset();

    Subscription inside = fluid.StartCollisions.Subscribe([](Fluid& f) {
        f.particles()[0].pos = {8, 0};
        f.particles()[0].prevPos = {8, 0};
    });
    runner.Step();
    EXPECT_FLOAT_EQ(Pos(fluid, 0).x, 8); // a tether never pushes
}

TEST_F(FluidConstraintsTest, ACutLinkLetsItsParticlesGo) {
    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({0, -20}, {0, 0}, 0, false);
    fluid.AddParticle({1, -20}, {0, 0}, 0, false);
    Object* rope = scene->CreateObject("Rope");
    // The rope stays inactive until both children and the link exist, so the link wakes with its
    // ends in place.
    rope->SetActive(false);
    rope->CreateChild("Anchor")->GetTransform().SetPosition({0, 0, 0});
    rope->CreateChild("End")->GetTransform().SetPosition({0.5f, -20, 0});
    auto* link = rope->AddComponent<FluidExternalLink>();
    rope->SetActive(true);
    runner.Step(2);
    ASSERT_EQ(link->Tether().links.size(), 2u);
    // The centre is the mean of the held particles, (0 + 1) / 2.
    EXPECT_NEAR(link->LinkCenter()->Position().x, 0.5f, 1e-4f);
    EXPECT_FALSE(link->ShouldBeCut({5, 5}, {10, 5}));
    // The link hangs from (0, 0) to about (0.5, -20), so this swipe at y = -10 crosses it near x =
    // 0.25, while the one above passes to its right.
    ASSERT_TRUE(link->ShouldBeCut({-5, -10}, {5, -10}));

    auto pullDown = [](Fluid& f) {
        for (int i = 0; i < 2; ++i)
            f.particles()[i].pos.y = f.particles()[i].prevPos.y = -40;
    };
    Subscription s = fluid.StartCollisions.Subscribe(pullDown);
    runner.Step();
    EXPECT_GT(Pos(fluid, 0).y, -40); // held
    // The handler stays subscribed and puts the particles at -40 again in the next step, so the
    // cut is the only difference between the two checks.
    link->Cut();
    runner.Step();
    EXPECT_FLOAT_EQ(Pos(fluid, 0).y, -40); // free
}

TEST_F(FluidConstraintsTest, TheLinkCentreFollowsOnlyTheParticlesStillHeld) {
    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({10, -20}, {0, 0}, 0, false);
    fluid.AddParticle({12, -20}, {0, 0}, 0, false);
    Object* rope = scene->CreateObject("Rope");
    rope->SetActive(false);
    rope->CreateChild("Anchor")->GetTransform().SetPosition({10, 0, 0});
    rope->CreateChild("End")->GetTransform().SetPosition({11, -20, 0});
    auto* link = rope->AddComponent<FluidExternalLink>();
    rope->SetActive(true);
    runner.Step();
    // Both particles were held until now, with their centre at x = 11.
    fluid.particles()[1].noSpring = 1; // taken by something else
    runner.Step();
    // Only the first particle counts, so the centre is 10 / 1. Still dividing by two would give 5.
    EXPECT_NEAR(link->LinkCenter()->Position().x, 10, 1e-3f); // not pulled towards the origin
}

TEST_F(FluidConstraintsTest, BoundsClampEveryParticle) {
    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({150, -300}, {0, 0}, 0, false);
    scene->CreateObject("Bounds")->AddComponent<FluidBounds>();
    runner.Step();
    // Each axis is clamped by itself: 150 comes down to 100 and -300 comes up to -100.
    EXPECT_EQ(Pos(fluid, 0), (Vec2{100, -100}));
}

TEST_F(FluidConstraintsTest, WaterLiftsWhatIsBelowItsTop) {
    FluidSimulationPars pars = QuietParameters(4);
    pars.r = 1;
    pars.gravity = {0, -10};
    Fluid& fluid = MakeFluid(pars);
    Object* object = scene->CreateObject("Water");
    object->GetTransform().SetPosition({0, -5, 0});
    object->AddComponent<BoxCollider2D>()->SetSize({10, 10}); // top at y = 0
    auto* water = object->AddComponent<Water2D>();
    fluid.AddParticle({0, -0.5f}, {0, 0}, 0, false);
    fluid.AddParticle({0, 1.5f}, {0, 0}, 0, false);
    runner.Step(); // the water registers at its start
    // The step has moved the particles and may have left forces on them, so the state is set
    // afresh before the direct calls.
    fluid.particles()[0].pos = {0, -0.5f};
    fluid.particles()[0].prevPos = {0, -1.5f};
    fluid.particles()[0].force = {0, 0};
    fluid.particles()[1].force = {0, 0};
    water->OnCollision(fluid, 0);
    water->OnCollision(fluid, 1);
    // With radius 1 the particle spans -1.5 to 0.5, so 1.5 of its 2 units of height are under the
    // top. The lift is gravity times the disc's area times that 0.75.
    EXPECT_NEAR(fluid.particles()[0].force.y, 10 * 3.14159265f * 0.75f, 1e-4f);
    // The move since prevPos shrinks from 1 to 0.9, which slows the particle by a tenth.
    EXPECT_NEAR(fluid.particles()[0].prevPos.y, -1.4f, 1e-6f);
    // This one's lowest point is at 0.5, above the water.
    EXPECT_EQ(fluid.particles()[1].force.y, 0);

    fluid.simulationPars.r = 0; // no volume: nothing to lift, and no division by zero
    water->OnCollision(fluid, 0);
    EXPECT_NEAR(fluid.particles()[0].force.y, 10 * 3.14159265f * 0.75f, 1e-4f);
}

TEST_F(FluidConstraintsTest, TheFirstSwipeOfATouchTurnsGravityAlongItsMainAxis) {
    FluidSimulationPars pars = QuietParameters(4);
    pars.gravity = {0, -10};
    Fluid& fluid = MakeFluid(pars);
    scene->CreateObject("Level")->AddComponent<FluidLevel>();
    runner.Step();
    struct Case {
        Vec2 first, second, expect;
    };
    const Case cases[] = {
        {{30, 5}, {0, 40}, {10, 0}},       // the second swipe of the touch does nothing
        {{-3, -3}, {5, 0}, {0, -10}},      // a tie goes vertical
        {{0.5f, 0.5f}, {-8, 1}, {-10, 0}}, // too short to count; the next move does
    };
    for (const Case& c : cases) {
        // A new press starts a new touch, so the first swipe counts again. Gravity carries over
        // from case to case, but its length stays 10 and only its direction changes.
        Game::OnPointerDown({100, 100});
        Game::OnPointerMove(Vec2{100, 100} + c.first);
        Game::OnPointerMove(Vec2{100, 100} + c.second);
        EXPECT_NEAR(fluid.simulationPars.gravity.x, c.expect.x, 1e-5f);
        EXPECT_NEAR(fluid.simulationPars.gravity.y, c.expect.y, 1e-5f);
    }
}

} // namespace
