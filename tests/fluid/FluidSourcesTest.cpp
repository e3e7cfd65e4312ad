/*
 * Checks the two ways particles enter a world: a point emitter that adds them at a steady rate,
 * and an area that fills its collider in one go. Both take their place from a circle collider on
 * their own object. The emitter runs over many frames and raises OnEmit as it adds, while the area
 * does its work in the first step and then switches its object off.
 */
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/random/Random.h"
#include "fluid/FluidArea.h"
#include "fluid/FluidPointEmitter.h"
#include "tests/fluid/FluidWorldFixture.h"

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

class FluidSourcesTest : public FluidWorldFixture {
protected:
    FluidPointEmitter& MakeEmitter(Fluid& fluid, int perSecond) {
        Object* object = scene->CreateObject("Emitter");
        object->GetTransform().SetPosition({0, 50, 0});
        object->AddComponent<CircleCollider2D>()->SetRadius(2);
        auto* emitter = object->AddComponent<FluidPointEmitter>();
        emitter->fluid = &fluid;
        emitter->emit = true;
        emitter->particlePerSecond = perSecond;
        return *emitter;
    }
};

TEST_F(FluidSourcesTest, AnEmitterWaitsHalfASecondThenAddsItsRatePerFrame) {
    Fluid& fluid = MakeFluid(QuietParameters(200));
    FluidPointEmitter& emitter = MakeEmitter(fluid, 30);
    int emits = 0;
    emitter.OnEmit.AddListener([&] { ++emits; });
    runner.StepSeconds(0.5f);
    EXPECT_EQ(fluid.particlesCount, 0);
    runner.Step(2); // just past the delay
    int before = fluid.particlesCount;
    runner.Step(10);
    EXPECT_EQ(fluid.particlesCount - before, 5); // 30 per 60 frames: one every second frame
    EXPECT_EQ(emits, fluid.particlesCount);
    // The bound is the collider's radius of 2 plus half a unit of slack.
    for (int i = 0; i < fluid.particlesCount; ++i)
        EXPECT_LE(Vec2::Distance(Pos(fluid, i), {0, 50}), 2.5f);
}

TEST_F(FluidSourcesTest, AFullWorldRaisesNoEmit) {
    Fluid& fluid = MakeFluid(QuietParameters(2));
    fluid.AddParticle({100, 0}, {0, 0}, 0, false);
    fluid.AddParticle({200, 0}, {0, 0}, 0, false);
    FluidPointEmitter& emitter = MakeEmitter(fluid, 600);
    // Both slots are taken beforehand, and the run goes half a second past the delay, so a high
    // rate has time to try and fail.
    int emits = 0;
    emitter.OnEmit.AddListener([&] { ++emits; });
    runner.StepSeconds(1);
    EXPECT_EQ(emits, 0);
}

TEST_F(FluidSourcesTest, AnAreaFillsItsColliderWithItsShareOfTheCapacity) {
    // A fixed seed makes the random draws repeat from run to run.
    Random::InitState(7);
    Fluid& fluid = MakeFluid(QuietParameters(200));
    Object* object = scene->CreateObject("Area");
    // The object stays inactive until emitAsStart is set, so the area cannot wake with the value
    // unset.
    object->SetActive(false);
    object->GetTransform().SetPosition({0, 0, 0});
    object->AddComponent<CircleCollider2D>()->SetRadius(20);
    object->AddComponent<FluidArea>()->emitAsStart = 150;
    object->SetActive(true);
    runner.Step();
    EXPECT_EQ(fluid.particlesCount, 100);
    EXPECT_FALSE(object->IsActiveSelf());
}

} // namespace
