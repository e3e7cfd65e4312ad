/*
 * Runs the same world through FluidPlugin and through ReferenceFluidKernel in lockstep and demands
 * identical memory after each step. Mirrored owns the reference side: it copies the particles and
 * pairs when it is made, while parameters and springs are read from the one scene by both kernels.
 * The scene therefore has to be fully set up before Mirrored is built. Comparing after each step,
 * and not just at the end, makes the first differing step the one that fails.
 */
#include "FluidTestScene.h"
#include "ReferenceFluidKernel.h"
#include "fluid/kernel/FluidPlugin.h"

#include <cstring>
#include <gtest/gtest.h>

// The fast kernel against the record-by-record one: every byte of every record, every half step.
namespace {

// Holds the scene by reference, so the scene must outlive it. After construction, a change to a
// particle record has to be made twice, in the scene and through Reference(), or the two sides
// drift apart for a reason that is not the kernel's. A change to pars or springs reaches both
// sides by itself.
class Mirrored {
public:
    explicit Mirrored(FluidTestScene& scene) : scene(scene), particles(scene.particles), pairs(scene.pairs) {}

    void HalfStep(float dt, float boxTop) {
        const int maxPairs = static_cast<int>(scene.pairs.size());
        const int found = FluidPlugin::FluidUpdateNeighbours(scene.particles.data(), scene.particlesCount,
                                                             scene.pairs.data(), maxPairs, &scene.pars);
        const int expected = reference.UpdateNeighbours(particles.data(), scene.particlesCount, pairs.data(),
                                                        maxPairs, scene.pars);
        // The count is settled first because it is the length of the comparison after it. Entries
        // past it are not part of the result and may differ.
        ASSERT_EQ(found, expected);
        // Comparing bytes is stricter than comparing floats: 0 and -0 differ, while a NaN with the
        // same bits counts as equal.
        ASSERT_EQ(std::memcmp(scene.pairs.data(), pairs.data(), sizeof(FluidPair) * found), 0);
        FluidPlugin::FluidStepBeforeCollisions(scene.particles.data(), scene.particlesCount, &scene.pars,
                                               scene.springs.data(), scene.springsCount, dt);
        reference.StepBeforeCollisions(particles.data(), scene.particlesCount, scene.pars,
                                       scene.springs.data(), scene.springsCount, dt);
        // Both sides are clamped before they are compared, so the clamped positions are checked
        // too and the next half step starts from equal records.
        Clamp(boxTop);
        ExpectSame();
    }

    // One kernel call covers the whole dt here, so the clamp cannot act between its iterations.
    // The pairs are checked by their count, the particles byte by byte.
    void FullStep(float dt, float boxTop) {
        const int maxPairs = static_cast<int>(scene.pairs.size());
        const int found = FluidPlugin::FluidFullStep2Iterations(
            scene.particles.data(), scene.particlesCount, scene.pairs.data(), maxPairs, &scene.pars, dt, 0);
        ASSERT_EQ(found, reference.FullStep2Iterations(particles.data(), scene.particlesCount, pairs.data(),
                                                       maxPairs, scene.pars, dt));
        Clamp(boxTop);
        ExpectSame();
    }

    // A failed ASSERT leaves just the function it stands in. The tests wrap their calls in
    // ASSERT_NO_FATAL_FAILURE so that the loop over steps ends as well and does not report the
    // same difference again and again.
    void ExpectSame() const {
        for (int s = 0; s < scene.particlesCount; ++s)
            ASSERT_EQ(std::memcmp(&scene.particles[s], &particles[s], sizeof(FluidParticle)), 0)
                << "slot " << s;
    }

    std::vector<FluidParticle>& Reference() { return particles; }

private:
    // ClampToBox works on the scene's own particles, so the reference records are swapped in for a
    // second pass and swapped back. The second swap matters: without it the two kernels would
    // trade records at each step.
    void Clamp(float boxTop) {
        scene.ClampToBox(-60, 0, 60, boxTop);
        std::swap(scene.particles, particles);
        scene.ClampToBox(-60, 0, 60, boxTop);
        std::swap(scene.particles, particles);
    }

    FluidTestScene& scene;
    ReferenceFluidKernel reference;
    std::vector<FluidParticle> particles;
    std::vector<FluidPair> pairs;
};

} // namespace

TEST(FluidKernelAgreement, DamBreakWithViscosityMatchesToTheBit) {
    FluidTestScene scene(300);
    scene.AddBlock(15, 20, -58, 2, 2.8f, 21);
    Mirrored mirrored(scene);
    for (int half = 0; half < 120; ++half)
        ASSERT_NO_FATAL_FAILURE(mirrored.HalfStep(0.075f, 200));
}

TEST(FluidKernelAgreement, ElasticBlobWithFrozenAndSpringlessParticlesMatchesToTheBit) {
    FluidTestScene scene(220);
    scene.AddBlock(14, 14, -20, 40, 3, 5);
    scene.LinkNeighbours();
    // The strides 9 and 13 overlap at slots 0 and 117, so both marks also occur on one particle.
    for (int s = 0; s < scene.particlesCount; s += 9)
        scene.particles[s].noSpring = 1;
    for (int s = 0; s < scene.particlesCount; s += 13)
        scene.particles[s].clusterID = 1;
    scene.pars.viscocityB = 0.5f;
    scene.pars.maxDisplacement = 0.05f; // some impulses are dropped
    scene.pars.velocityLimit = 30;      // and some speeds limited
    scene.pars.gravity = {20, -100};
    Mirrored mirrored(scene);
    for (int half = 0; half < 80; ++half) {
        if (half == 30) {
            // Frozen between steps, as the world's collision pass does: still paired in the next step.
            for (int s = 2; s < scene.particlesCount; s += 11) {
                // Set on both sides, since the reference has its own copy of the record.
                scene.particles[s].freezed = 1;
                mirrored.Reference()[s].freezed = 1;
            }
        }
        ASSERT_NO_FATAL_FAILURE(mirrored.HalfStep(0.075f, 200));
    }
}

TEST(FluidKernelAgreement, WholeFrameInsideTheKernelMatchesToTheBit) {
    FluidTestScene scene(250);
    scene.AddBlock(25, 10, -50, 2, 3, 8);
    for (int s = 0; s < scene.particlesCount; s += 17)
        scene.particles[s].freezed = 1;
    scene.pars.velocityLimit = 50;
    Mirrored mirrored(scene);
    for (int frame = 0; frame < 40; ++frame)
        ASSERT_NO_FATAL_FAILURE(mirrored.FullStep(0.15f, 200));
}

TEST(FluidKernelAgreement, AWorldMadeLaterWithASmallerCapacityLeavesTheLargerOneWhole) {
    FluidTestScene large(400);
    large.AddBlock(20, 20, -55, 2, 2.6f, 13);
    Mirrored mirrored(large);
    // Made after Mirrored and before the first step, so each search of the 400 particles runs with
    // the smaller request as the latest one. A grid cut down to 10 slots would leave particles out
    // and differ from the reference at once.
    FluidTestScene small(10); // re-initialises the one grid for 10 slots
    small.Add(0, 0);
    for (int half = 0; half < 20; ++half)
        ASSERT_NO_FATAL_FAILURE(mirrored.HalfStep(0.075f, 200));
}
