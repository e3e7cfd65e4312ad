/*
 * Runs the flock kernel and a plain step side by side from the same boids and demands identical
 * records after each step. Scatter() and AvoidPoints() build repeatable inputs, and Typical()
 * supplies parameters with the rules switched on. Each case is initialised once with BoidsInit and
 * then advanced with BoidsUpdate. Both sides draw noise from the C library's random generator, so
 * it is seeded again before each of them.
 */
#include "physics/flock_kernel/FlockKernel.h"
#include "tests/physics/flock_kernel/PlainFlockStep.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Callers in this file pass 0 for the capacity, and the test loop replaces it with the number of
// boids in the case.
BoidSimulationPars Typical(int capacity) {
    BoidSimulationPars p;
    p.capacity = capacity;
    p.friendRadius = 30, p.crowdRadius = 10, p.avoidRadius = 50, p.coheseRadius = 30;
    p.maxSpeed = 2, p.noiseAmp = 0.1f;
    p.alignWeight = 0.3f, p.crowdWeight = 0.5f, p.avoidWeight = 1, p.coheseWeight = 0.05f;
    return p;
}

// Besides a position, each boid gets its index and a starting direction with both parts between -1
// and 1. The order of the draws is part of the layout: changing it changes each case built from a
// seed.
std::vector<BoidParticle> Scatter(int count, float width, float height, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(0, width), y(0, height), turn(-1, 1);
    std::vector<BoidParticle> boids(count);
    for (int k = 0; k < count; ++k) {
        boids[k].index = uint16_t(k);
        boids[k].pos[0] = x(random), boids[k].pos[1] = y(random);
        boids[k].move[0] = turn(random), boids[k].move[1] = turn(random);
    }
    return boids;
}

std::vector<BoidAvoid> AvoidPoints(int count, float width, float height, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(0, width), y(0, height);
    std::vector<BoidAvoid> avoids(count);
    for (BoidAvoid& a : avoids)
        a.pos[0] = x(random), a.pos[1] = y(random);
    return avoids;
}

// Stricter than comparing floats: 0 and -0 differ, two NaNs with the same bits match, and there is
// no tolerance for rounding. The index and direction are compared along with the position.
bool SameBits(const BoidParticle& a, const BoidParticle& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

// Step after step, every record must come out bit for bit as the plain step makes it: same
// neighbours in the same order, same sums in the same order, same noise draws.
TEST(FlockKernelGolden, EveryStepMatchesThePlainStepBitForBit) {
    struct Case {
        const char* name;
        std::vector<BoidParticle> boids;
        BoidSimulationPars parameters;
        std::vector<BoidAvoid> avoids;
        int steps;
    };
    BoidSimulationPars gathering = Typical(0);
    gathering.coheseWeight = 0.5f, gathering.crowdRadius = 25, gathering.coheseRadius = 20;
    BoidSimulationPars wide = Typical(0);
    wide.friendRadius = 80, wide.maxSpeed = 6;
    // Boids 0 to 19 are put on (100, 100) and 20 to 29 on (40, 40), where the case also has its
    // avoid point. Distances there are zero, so no direction can be had by dividing by them.
    std::vector<BoidParticle> stacked = Scatter(300, 320, 568, 5);
    for (int k = 0; k < 30; ++k) // on one point, and some on an avoid point
        stacked[k].pos[0] = stacked[k].pos[1] = k < 20 ? 100.0f : 40.0f;
    std::vector<BoidParticle> parked = Scatter(400, 320, 568, 6);
    for (int k = 0; k < 50; ++k) // removed boids wait far away, one radius apart on the diagonal
        parked[k].pos[0] = parked[k].pos[1] = 30.0f * float(k) + 1000.0f;

    // In the packed case the area is 6 by 6, with a diagonal of about 8.5 against a friend radius
    // of 30. All 400 boids are within reach of each other, so the result depends on which
    // neighbours the cap keeps.
    const Case cases[] = {
        {"uniform view", Scatter(1000, 320, 568, 1), Typical(0), AvoidPoints(4, 320, 568, 1), 30},
        {"gathering into clusters", Scatter(1000, 320, 568, 2), gathering, AvoidPoints(4, 320, 568, 2), 80},
        {"packed past the cap", Scatter(400, 6, 6, 3), Typical(0), AvoidPoints(200, 40, 40, 3), 4},
        {"wide radius, fast", Scatter(600, 320, 568, 4), wide, {}, 40},
        {"stacked and on avoid points", stacked, Typical(0), {BoidAvoid{{40, 40}}}, 10},
        {"parked boids", parked, Typical(0), AvoidPoints(3, 320, 568, 6), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides advance their own copy and are never brought back together, so each step
        // starts from what that side made of the one before.
        std::vector<BoidParticle> kernel = c.boids, plain = c.boids;
        BoidSimulationPars p = c.parameters;
        // The capacity has to be set before BoidsInit, which receives the same value that
        // BoidsUpdate is given as the boid count.
        p.capacity = int32_t(c.boids.size());
        BoidsInit(p.capacity, &p);
        for (int step = 0; step < c.steps; ++step) {
            // Both sides must see the same random sequence, so the seed is set again before the
            // plain step. Without that the plain step would go on from where the kernel stopped
            // drawing. Adding the step number gives each step different noise.
            std::srand(unsigned(100 + step));
            BoidsUpdate(kernel.data(), p.capacity, &p, c.avoids.data(), int32_t(c.avoids.size()), 0);
            std::srand(unsigned(100 + step));
            PlainFlockStep(plain, p, c.avoids);
            // Checked after each step rather than at the end, so a failure names the first step
            // and boid that differ, before the difference spreads through neighbours.
            for (size_t k = 0; k < plain.size(); ++k)
                ASSERT_TRUE(SameBits(kernel[k], plain[k])) << "boid " << k << " after step " << step + 1;
        }
    }
}
