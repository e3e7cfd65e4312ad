/*
 * Checks the step one effect at a time: a quiet scene has its forces set to zero, a test turns on
 * what it needs, and the expected numbers are worked out by hand. HalfStep runs the search and
 * then the step before collisions, with no box or ground pass after it. Velocity is not an input:
 * the step derives it from pos and prevPos, so tests set speed through prevPos and the result of
 * one half step carries into the next. The tests cover gravity, force, speed limit, freezing,
 * springs, viscosity and density relaxation.
 */
#include "FluidTestScene.h"
#include "fluid/kernel/FluidPlugin.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr float halfStep = 0.075f;

// A scene with no forces of its own, so each test switches on only what it checks.
FluidTestScene QuietScene(int capacity) {
    // The remaining parameters keep the test scene's defaults, so a test that depends on h,
    // velocityLimit, maxDisplacement or springK sets its own value.
    FluidTestScene scene(capacity);
    scene.pars.gravity = {0, 0};
    scene.pars.viscocityA = 0;
    scene.pars.viscocityB = 0;
    scene.pars.k = 0;
    scene.pars.knear = 0;
    scene.pars.restDensity = 0;
    return scene;
}

// The order is fixed: the step call is given no pair list, so it works from what the search just
// before it left behind. Stepping without a new search would act on old neighbours.
void HalfStep(FluidTestScene& scene) {
    scene.pairsCount =
        FluidPlugin::FluidUpdateNeighbours(scene.particles.data(), scene.particlesCount, scene.pairs.data(),
                                           static_cast<int>(scene.pairs.size()), &scene.pars);
    FluidPlugin::FluidStepBeforeCollisions(scene.particles.data(), scene.particlesCount, &scene.pars,
                                           scene.springs.data(), scene.springsCount, halfStep);
}

// Places prevPos where the particle would have been one half step ago: at x = 0 a speed of 18
// gives prevPos.x = -18 * 0.075 = -1.35. Call it after pos is set, since a later change of pos
// would change the speed.
void SetVelocity(FluidParticle& p, float vx, float vy) {
    p.prevPos = {p.pos.x - vx * halfStep, p.pos.y - vy * halfStep};
}

} // namespace

TEST(FluidStep, VelocitiesComeFromPositionsWhateverTheRecordHeld) {
    FluidTestScene scene = QuietScene(2);
    scene.Add(0, 0);
    scene.particles[0].velocity = {50, 50};
    scene.Add(40, 0);
    scene.particles[1].prevPos = {39.25f, 0};
    HalfStep(scene);
    EXPECT_EQ(scene.particles[0].velocity.x, 0);
    EXPECT_EQ(scene.particles[0].velocity.y, 0);
    // A move of 0.75 in 0.075 is a speed of 10. The expectation repeats the float arithmetic, so
    // that exact equality can hold.
    EXPECT_EQ(scene.particles[1].velocity.x, (40 - 39.25f) / halfStep);
    EXPECT_EQ(scene.particles[1].velocity.y, 0);
}

TEST(FluidStep, GravityFromRestFallsAsIntegrated) {
    FluidTestScene scene = QuietScene(1);
    scene.pars.gravity = {0, -10};
    scene.Add(0, 100);
    HalfStep(scene);
    // Velocity is updated first and then used for the move: -10 * 0.075 = -0.75, and -0.75 * 0.075
    // = -0.05625. The second half step starts at -0.75, reaches -1.5 and adds -0.1125, which makes
    // -0.16875 in all.
    EXPECT_FLOAT_EQ(scene.particles[0].velocity.y, -0.75f);
    EXPECT_FLOAT_EQ(scene.particles[0].pos.y, 100 - 0.05625f);
    EXPECT_EQ(scene.particles[0].prevPos.y, 100);
    HalfStep(scene);
    EXPECT_NEAR(scene.particles[0].pos.y, 100 - 0.16875f, 1e-5f);

    FluidTestScene light = QuietScene(1);
    light.pars.gravity = {0, -10};
    light.Add(0, 100);
    light.particles[0].gravityK = 0;
    HalfStep(light);
    EXPECT_EQ(light.particles[0].pos.y, 100);
}

TEST(FluidStep, ForceActsOnceAndIsCleared) {
    FluidTestScene scene = QuietScene(1);
    scene.Add(0, 0);
    scene.particles[0].force = {2, 0};
    HalfStep(scene);
    // The force adds 2 * 0.075 = 0.15 to the speed. The second half step keeps that speed from the
    // positions alone; a force left in place would have raised it to 0.3.
    EXPECT_FLOAT_EQ(scene.particles[0].velocity.x, 0.15f);
    EXPECT_EQ(scene.particles[0].force.x, 0);
    HalfStep(scene);
    EXPECT_FLOAT_EQ(scene.particles[0].velocity.x, 0.15f);
}

TEST(FluidStep, SpeedAboveTheLimitEndsAtTheLimitInTheSameDirection) {
    FluidTestScene scene = QuietScene(2);
    scene.pars.velocityLimit = 10;
    scene.Add(0, 0);
    // The speed is 30, so the limit of 10 scales it by a third to (6, 8), which keeps the ratio of
    // 0.75. The other particle is slower than the limit and stands 100 away, so it must come
    // through unchanged.
    SetVelocity(scene.particles[0], 18, 24);
    scene.Add(100, 0);
    SetVelocity(scene.particles[1], 6, 0);
    HalfStep(scene);
    const fgVector2 v = scene.particles[0].velocity;
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 10, 1e-4f);
    EXPECT_NEAR(v.x / v.y, 0.75f, 1e-5f);
    EXPECT_NEAR(scene.particles[1].velocity.x, 6, 1e-4f);
}

TEST(FluidStep, FrozenParticlesAreParkedAtRestOnTheirOwnSpot) {
    FluidTestScene scene = QuietScene(4);
    for (int s = 0; s < 4; ++s)
        scene.Add(s * 3.0f, 0);
    scene.particles[3].freezed = 1;
    scene.particles[3].force = {5, 5};
    scene.Link(2, 3);
    scene.springs[0].restLen = 50; // would push hard if it acted
    HalfStep(scene);
    const FluidParticle& parked = scene.particles[3];
    EXPECT_EQ(parked.pos.x, 103000);
    EXPECT_EQ(parked.pos.y, 103000);
    EXPECT_EQ(parked.prevPos.x, 103000);
    EXPECT_EQ(parked.velocity.x, 0);
    EXPECT_EQ(parked.force.x, 0);
    // The spring's other end stays exactly at 6. With a rest length of 50 and ends 3 apart, even a
    // brief pull from the spring would show here.
    EXPECT_EQ(scene.particles[2].pos.x, 6);

    // Gravity still reaches a parked particle between steps; the next step parks it again.
    scene.pars.gravity = {0, -10};
    HalfStep(scene);
    // Floats near 103000 are 1 / 128 apart, so the fall of 0.05625 is about seven of them and
    // still shows past the four that EXPECT_FLOAT_EQ allows.
    EXPECT_FLOAT_EQ(scene.particles[3].pos.y, 103000 - 0.05625f);
    scene.pars.gravity = {0, 0};
    HalfStep(scene);
    EXPECT_EQ(scene.particles[3].pos.y, 103000);
}

TEST(FluidStep, SpringsPullAndPushTheirEndsUnlessBlocked) {
    struct Case {
        const char* name;
        float restLen;
        bool sameSlot, noSpring, frozen;
        float moveOfFirstEnd; // along +x, toward the second end
    };
    // The ends are 12 apart, so both rest lengths are off by 2. The total correction is 0.075 *
    // 0.075 * 20 * 2 = 0.225, split evenly into 0.1125 for each end. In the blocked cases neither
    // end may move: a half-applied spring would push the free end alone.
    const Case cases[] = {
        {"stretched pulls together", 10, false, false, false, 0.1125f},
        {"compressed pushes apart", 14, false, false, false, -0.1125f},
        {"both ends one slot", 10, true, false, false, 0},
        {"end marked noSpring", 10, false, true, false, 0},
        {"frozen end", 10, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FluidTestScene scene = QuietScene(2);
        scene.pars.springK = 20;
        scene.Add(0, 0);
        scene.Add(12, 0);
        scene.particles[1].noSpring = c.noSpring;
        scene.particles[1].freezed = c.frozen;
        scene.springs[0] = {c.restLen, 0, static_cast<uint16_t>(c.sameSlot ? 0 : 1)};
        scene.springsCount = 1;
        HalfStep(scene);
        EXPECT_NEAR(scene.particles[0].pos.x, c.moveOfFirstEnd, 1e-5f);
        // A frozen end has been parked far away by now, so its position says nothing about the
        // spring.
        if (!c.frozen) {
            EXPECT_NEAR(scene.particles[1].pos.x, 12 - c.moveOfFirstEnd, 1e-5f);
        }
    }
}

TEST(FluidStep, WithNoParticlesOnlySpringsMoveRecords) {
    FluidTestScene scene = QuietScene(3);
    scene.pars.gravity = {0, -10};
    scene.Add(0, 0);
    scene.Add(12, 0);
    scene.Add(50, 50);
    scene.springs[0] = {10, 0, 1};
    scene.springsCount = 1;
    const FluidParticle before = scene.particles[2];
    // The three records stay in the array and just the count drops to 0. Springs address records
    // by slot and not by that count, so they still act, while gravity and the other per-particle
    // work pass the records by.
    scene.particlesCount = 0;
    HalfStep(scene);
    EXPECT_NEAR(scene.particles[0].pos.x, 0.1125f, 1e-5f);
    EXPECT_NEAR(scene.particles[1].pos.x, 12 - 0.1125f, 1e-5f);
    EXPECT_EQ(std::memcmp(&scene.particles[2], &before, sizeof before), 0);
}

TEST(FluidStep, ViscosityTakesAnImpulseOffApproachingPairsUpToMaxDisplacement) {
    struct Case {
        const char* name;
        float approach; // each particle's speed toward the other
        float maxDisplacement;
        float expectedLeftVelocity;
    };
    // The closing speed is 2 and q is about 0.5, so the impulse is 0.075 * (1 - 0.5) * 2 = 0.075,
    // half of it for each particle: 1 - 0.0375 = 0.9625. Against a limit of 0.03 it is dropped
    // whole, which leaves the speed at 1.
    const Case cases[] = {
        {"approaching", 1, 10, 1 - 0.0375f},
        {"impulse above the limit is dropped, not clamped", 1, 0.03f, 1},
        {"separating", -1, 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FluidTestScene scene = QuietScene(2);
        scene.pars.h = 10;
        scene.pars.viscocityA = 1;
        scene.pars.maxDisplacement = c.maxDisplacement;
        scene.Add(0, 0);
        scene.Add(5, 0);
        SetVelocity(scene.particles[0], c.approach, 0);
        SetVelocity(scene.particles[1], -c.approach, 0);
        HalfStep(scene);
        // q comes from the fast inverse square root, a hair under 0.5.
        EXPECT_NEAR(scene.particles[0].velocity.x, c.expectedLeftVelocity, 2e-4f);
        EXPECT_NEAR(scene.particles[1].velocity.x, -c.expectedLeftVelocity, 2e-4f);
    }
}

TEST(FluidStep, DensityRelaxationMovesSlotBySlotInOrder) {
    FluidTestScene scene = QuietScene(2);
    scene.pars.h = 10;
    scene.pars.k = 1;
    scene.Add(0, 0);
    scene.Add(5, 0);
    HalfStep(scene);
    // Slot 0 pushes both by 0.00035156, then slot 1, a little farther off, by 0.00035141.
    EXPECT_NEAR(scene.particles[0].pos.x, -0.00070298f, 2e-8f);
    // Floats near 5 are about 4.8e-7 apart, so this side cannot be held as tightly as the one near
    // 0.
    EXPECT_NEAR(scene.particles[1].pos.x, 5.00070286f, 5e-7f);
    EXPECT_NEAR(scene.particles[0].cachedValues.Q, 0.5f, 1e-4f);
    EXPECT_EQ(scene.particles[0].cachedValues.rNx, -1);
    EXPECT_EQ(scene.particles[1].cachedValues.rNx, 1);
}

TEST(FluidStep, RelaxationDropsNeighboursThatMovedAwayAndLeavesLoneParticlesStill) {
    FluidTestScene scene = QuietScene(3);
    scene.pars.h = 10;
    scene.pars.k = 1;
    scene.Add(0, 0);
    scene.Add(9.5f, 0);
    // The search sees a distance of 9.5, under 10, and records the pair. Prediction then adds 20 *
    // 0.075 = 1.5, so relaxation meets the two at 11 and must leave slot 0 exactly where it was.
    SetVelocity(scene.particles[1], 20, 0); // out of range once predicted
    scene.Add(200, 0);
    HalfStep(scene);
    EXPECT_EQ(scene.particles[0].pos.x, 0);
    EXPECT_EQ(scene.particles[2].pos.x, 200);
    // q is written even for the neighbour each list dropped.
    EXPECT_GT(scene.particles[0].cachedValues.q, 1);
    EXPECT_GT(scene.particles[1].cachedValues.q, 1);
}
