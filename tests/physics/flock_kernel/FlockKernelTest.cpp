/*
 * Steps small flocks through BoidsUpdate and compares each boid's move with values worked out by
 * hand or from a repeated random seed. A test takes the quiet parameters, turns on only the terms
 * it is about, calls BoidsInit and then steps. BoidsInit must run in each test because the grid it
 * sizes is shared and keeps the size given last. The global operator new is replaced for the whole
 * program, so that the last test can count what a step allocates.
 */
#include "physics/flock_kernel/FlockKernel.h"

#include "physics/flock_kernel/FlockKernelGrid.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {

// Both are atomics with constant initial values, so they are ready before any static constructor
// calls operator new, and an allocation on another thread can touch them without a data race.
std::atomic<bool> countAllocations{false};
std::atomic<int> allocations{0};

// Parameters under which a boid at rest stays at rest. The friend radius stays at 10 so that boids
// still find neighbours, and the top speed of 100 is far above the moves under test, so the clamp
// does not disturb them.
BoidSimulationPars Quiet() {
    BoidSimulationPars p;
    p.capacity = 16;
    p.friendRadius = 10;
    p.crowdRadius = 0;
    p.avoidRadius = 0;
    p.coheseRadius = 0;
    p.maxSpeed = 100;
    return p; // every weight and the noise off
}

// Only the place and the heading are set. The heading is what neighbours read for alignment; the
// move keeps its default, which the expected values below take as zero.
BoidParticle At(float x, float y, float nx = 0, float ny = 0) {
    BoidParticle b;
    b.pos[0] = x, b.pos[1] = y;
    b.moveNormal[0] = nx, b.moveNormal[1] = ny;
    return b;
}

// The expected positions in these tests add the whole move, so the 1/60 passed as the time does
// not scale it.
void Step(std::vector<BoidParticle>& boids, const BoidSimulationPars& p,
          const std::vector<BoidAvoid>& avoids = {}) {
    BoidsUpdate(boids.data(), int32_t(boids.size()), &p, avoids.data(), int32_t(avoids.size()), 1.0f / 60);
}

} // namespace

// Counts every allocation while the flag is up; the nothrow and array forms go the same way so
// that every new meets its own delete.
void* operator new(std::size_t size) {
    if (countAllocations) ++allocations;
    // malloc(0) may return null, which would be mistaken for a failure, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once, there.
void* operator new[](std::size_t size) { return operator new(size); }
// Reports failure by returning null, since a nothrow form must not throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countAllocations) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every replaced new takes its memory from malloc, so all the delete forms can hand it to free and
// ignore a size or tag.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST(FlockKernel, ALoneBoidKeepsItsMovePlusNoiseClampedToTheTopSpeed) {
    BoidSimulationPars p = Quiet();
    p.noiseAmp = 0.5f;
    p.maxSpeed = 1.5f;
    BoidsInit(p.capacity, &p);
    std::vector<BoidParticle> boids{At(10, 20)};
    boids[0].move[0] = 1, boids[0].move[1] = 0.25f;

    // The seed is set twice: here to foretell the two draws, and again before the step so that it
    // draws the same two numbers.
    std::srand(11);
    int rx = std::rand() % 1000, ry = std::rand() % 1000; // x first
    // A draw from 0 to 999 maps to -1 up to 0.998; 750, for example, gives 0.5.
    float nx = float(2.0 * rx / 1000.0 - 1.0), ny = float(2.0 * ry / 1000.0 - 1.0);
    float mx = 1 + nx * 0.5f, my = 0.25f + ny * 0.5f;
    float length = std::sqrt(mx * mx + my * my);
    // Scaling both parts by the same factor caps the length at 1.5 and keeps the direction. The
    // move without noise is about 1.03 long, so the draws decide whether the cap applies.
    if (length > 1.5f) mx = mx / length * 1.5f, my = my / length * 1.5f;

    std::srand(11);
    Step(boids, p);
    EXPECT_FLOAT_EQ(boids[0].move[0], mx);
    EXPECT_FLOAT_EQ(boids[0].move[1], my);
    EXPECT_FLOAT_EQ(boids[0].pos[0], 10 + mx);
    EXPECT_FLOAT_EQ(boids[0].pos[1], 20 + my);
    EXPECT_NEAR(std::hypot(boids[0].moveNormal[0], boids[0].moveNormal[1]), 1.0f, 1e-6f);
}

TEST(FlockKernel, NoiseLiesInItsRangeAndTakesTwoDrawsPerBoid) {
    BoidSimulationPars p = Quiet();
    p.noiseAmp = 1;
    BoidsInit(p.capacity, &p);
    std::srand(3);
    std::vector<BoidParticle> boids{At(0, 0), At(100, 100), At(200, 200)};
    Step(boids, p);
    // The boids are about 141 apart, far beyond the friend radius, and start at rest, so after one
    // step each move is the noise itself. The largest draw, 999, gives 2 * 999 / 1000 - 1 = 0.998.
    for (const BoidParticle& b : boids)
        for (float m : b.move) {
            EXPECT_GE(m, -1.0f);
            EXPECT_LE(m, 0.998f);
        }
    std::srand(3);
    // Three boids at two draws each use six numbers, so the seventh must be the next one handed
    // out after a step from the same seed.
    for (int k = 0; k < 6; ++k)
        std::rand();
    int next = std::rand();
    std::srand(3);
    Step(boids, p);
    EXPECT_EQ(std::rand(), next);
}

TEST(FlockKernel, LaterBoidsSeeTheMovesOfEarlierOnesInTheSameStep) {
    BoidSimulationPars p = Quiet();
    p.alignWeight = 1;
    BoidsInit(p.capacity, &p);
    // Alignment: neighbours' directions over their distance, not averaged.
    std::vector<BoidParticle> boids{At(0, 0, 1, 0), At(3, 4, 0, 1)};
    Step(boids, p);
    // The second boid is 5 away and heads along (0, 1), so the first gets (0, 1) / 5 = (0, 0.2).
    EXPECT_FLOAT_EQ(boids[0].move[0], 0.0f);
    EXPECT_FLOAT_EQ(boids[0].move[1], 0.2f);
    // The first boid moved to (0, 0.2) heading (0, 1) before the second one steered.
    float d = std::hypot(3.0f, 3.8f);
    // The distance is now about 4.84, giving about 0.207 along y. A step that read headings from a
    // copy of the old array would give (0.2, 0) here.
    EXPECT_NEAR(boids[1].move[0], 0.0f, 1e-6f);
    EXPECT_NEAR(boids[1].move[1], 1.0f / d, 1e-6f);
}

TEST(FlockKernel, SeparationFlightAndCohesionPushAndPullAsWeighted) {
    struct Case {
        const char* name;
        float crowdWeight, avoidWeight, coheseWeight;
        float expectX, expectY; // the first boid's move after one step
    };
    const Case cases[] = {
        // (pos_i - pos_j) / d / d with the partner 2 to the right
        {"separation", 1, 0, 0, -0.5f, 0},
        // the avoid point 4 below: (0, 4) / 4 / 4
        {"flight", 0, 1, 0, 0, 0.25f},
        // the partner's position, as a unit direction
        {"cohesion", 0, 0, 2, 2, 0},
    };
    // All three radii are on in every case, with the partner at 2 and the avoid point at 4 both
    // inside 5, so only the weights pick the term. The cohesion case gives the unit direction (1,
    // 0) times its weight of 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoidSimulationPars p = Quiet();
        p.crowdRadius = 5, p.avoidRadius = 5, p.coheseRadius = 5;
        p.crowdWeight = c.crowdWeight, p.avoidWeight = c.avoidWeight, p.coheseWeight = c.coheseWeight;
        BoidsInit(p.capacity, &p);
        std::vector<BoidParticle> boids{At(0, 0), At(2, 0)};
        Step(boids, p, {BoidAvoid{{0, -4}}});
        // Only the first boid is checked, because the second steers after the first has already
        // moved.
        EXPECT_NEAR(boids[0].move[0], c.expectX, 1e-6f);
        EXPECT_NEAR(boids[0].move[1], c.expectY, 1e-6f);
    }
}

TEST(FlockKernel, NoAvoidPointsMeansNoFlight) {
    BoidSimulationPars p = Quiet();
    p.avoidRadius = 50, p.avoidWeight = 1;
    BoidsInit(p.capacity, &p);
    std::vector<BoidParticle> boids{At(0, 0)};
    BoidAvoid avoid{{0, -4}};
    // The pointer is valid and the point lies 4 away, inside the radius of 50, so the count of 0
    // alone must keep it from being read.
    BoidsUpdate(boids.data(), 1, &p, &avoid, 0, 0);
    EXPECT_EQ(boids[0].move[1], 0.0f);
}

TEST(FlockKernel, ZeroTopSpeedKeepsEveryBoidInPlace) {
    BoidSimulationPars p = Quiet();
    p.maxSpeed = 0, p.noiseAmp = 1, p.alignWeight = 1;
    BoidsInit(p.capacity, &p);
    std::vector<BoidParticle> boids{At(1, 2, 1, 0), At(4, 6, 0, 1)};
    Step(boids, p);
    for (const BoidParticle& b : boids) {
        // A move cut to zero has no direction. Its normal must come out as zero and not as 0 / 0,
        // and a NaN would fail these comparisons.
        EXPECT_EQ(b.move[0], 0.0f);
        EXPECT_EQ(b.moveNormal[0], 0.0f);
        EXPECT_EQ(b.moveNormal[1], 0.0f);
    }
    EXPECT_EQ(boids[0].pos[0], 1.0f);
    EXPECT_EQ(boids[1].pos[1], 6.0f);
}

TEST(FlockKernel, BoidsOnOnePointOrOnAnAvoidPointStayFinite) {
    BoidSimulationPars p = Quiet();
    p.crowdRadius = 5, p.avoidRadius = 5, p.coheseRadius = 5;
    p.alignWeight = p.crowdWeight = p.avoidWeight = p.coheseWeight = 1;
    BoidsInit(p.capacity, &p);
    std::vector<BoidParticle> boids{At(1, 1, 1, 0), At(1, 1, 0, 1), At(1, 1)};
    // Every distance between boids, and from each boid to the avoid point, starts at zero, so an
    // unguarded division would put NaN into the moves and then the positions.
    Step(boids, p, {BoidAvoid{{1, 1}}});
    for (const BoidParticle& b : boids)
        for (float v : {b.pos[0], b.pos[1], b.move[0], b.move[1], b.moveNormal[0], b.moveNormal[1]})
            EXPECT_TRUE(std::isfinite(v));
}

TEST(FlockKernel, AFlockLargerThanTheGridStepsOnlyWhatTheGridHolds) {
    BoidSimulationPars p = Quiet();
    p.noiseAmp = 1;
    // The capacity argument of 2 counts here, not the 16 held in the parameters.
    BoidsInit(2, &p); // a smaller flock was created last
    std::vector<BoidParticle> boids{At(0, 0), At(50, 0), At(100, 0), At(150, 0)};
    Step(boids, p);
    // The first boid fits the grid and gets noise; the third and fourth lie beyond its capacity
    // and must keep their place and move.
    EXPECT_NE(boids[0].move[0], 0.0f);
    EXPECT_EQ(boids[2].pos[0], 100.0f);
    EXPECT_EQ(boids[3].move[0], 0.0f);
    // A capacity of 0 is raised to 1.
    BoidsInit(0, &p);
    EXPECT_EQ(rb::FlockKernelGrid()->Capacity(), 1);
}

TEST(FlockKernel, UpdatesAllocateNothing) {
    BoidSimulationPars p = Quiet();
    p.capacity = 500;
    p.friendRadius = 30, p.crowdRadius = 10, p.coheseRadius = 30, p.avoidRadius = 50;
    p.alignWeight = 0.3f, p.crowdWeight = 0.5f, p.coheseWeight = 0.1f, p.avoidWeight = 1, p.noiseAmp = 0.1f;
    p.maxSpeed = 2;
    BoidsInit(p.capacity, &p);
    std::vector<BoidParticle> boids(500);
    // Lays 25 boids to a row, 8 apart, so boid 26 lands at (8, 8). With a friend radius of 30 each
    // one has many neighbours.
    for (int k = 0; k < 500; ++k)
        boids[k] = At(float(k % 25) * 8, float(k / 25) * 8);
    std::vector<BoidAvoid> avoids{BoidAvoid{{50, 50}}};
    // One step runs uncounted first, so only the steps after it are held to zero allocations.
    Step(boids, p, avoids);
    allocations = 0;
    countAllocations = true;
    for (int step = 0; step < 100; ++step)
        Step(boids, p, avoids);
    // The flag goes down before the check, so that allocations made by the test framework are not
    // counted.
    countAllocations = false;
    EXPECT_EQ(allocations.load(), 0);
}
