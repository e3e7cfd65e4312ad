/*
 * Compares the neighbour grid with SweepNeighbours, the plain search shared with the kernel's
 * test, over layouts chosen to strain it. Scatter() makes repeatable boids and ExpectSameAsSweep()
 * runs both searches on them. The lists must agree in order as well as in content, because the
 * order decides how later float sums round. Further tests cover reuse of one grid, the cap on list
 * length, radii that are not positive and the limits on capacity.
 */
#include "physics/flock_kernel/BoidNeighbourGrid.h"

#include "tests/physics/flock_kernel/PlainFlockStep.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace rb;

namespace {

// A fixed seed gives the same boids on each run, so a failing index can be looked at again. x is
// drawn before y; swapping the draws would change every layout.
std::vector<BoidParticle> Scatter(int count, float width, float height, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(0, width), y(0, height);
    std::vector<BoidParticle> boids(count);
    for (int k = 0; k < count; ++k)
        boids[k].pos[0] = x(random), boids[k].pos[1] = y(random);
    return boids;
}

// The grid is made exactly as large as the input, so this also covers a grid filled to its
// capacity.
void ExpectSameAsSweep(const std::vector<BoidParticle>& boids, float h) {
    BoidNeighbourGrid grid(int(boids.size()));
    grid.FindNeighbours(boids.data(), int(boids.size()), h);
    auto expected = SweepNeighbours(boids, h);
    for (size_t k = 0; k < boids.size(); ++k) {
        auto got = grid.Neighbours(int(k));
        ASSERT_EQ(std::vector<uint16_t>(got.begin(), got.end()), expected[k]) << "boid " << k;
    }
}

} // namespace

TEST(BoidNeighbourGrid, ListsMatchThePlainSweepInContentAndOrder) {
    struct Case {
        const char* name;
        std::vector<BoidParticle> boids;
        float radius;
    };
    // The diagonal of a 5 by 5 area is about 7.1, far below the radius of 30 used for it, so each
    // boid is within reach of the other 249 and the cap takes effect.
    std::vector<BoidParticle> packed = Scatter(250, 5, 5, 3);
    std::vector<BoidParticle> grid;
    // Boids stand 10 apart and are searched with radius 10, so direct neighbours are at exactly
    // the radius, where a wrong choice between less and less-or-equal shows.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            BoidParticle b;
            b.pos[0] = float(x * 10), b.pos[1] = float(y * 10);
            grid.push_back(b);
        }
    std::vector<BoidParticle> parked = Scatter(300, 320, 568, 9);
    for (int k = 0; k < 40; ++k) // removed boids sit far away, one radius apart on the diagonal
        parked[k].pos[0] = parked[k].pos[1] = 30.0f * float(k) + 1000.0f;
    std::vector<BoidParticle> odd = Scatter(200, 100, 100, 4);
    // One NaN and one infinite coordinate must neither upset the cell lookup nor change the lists
    // of the ordinary boids. Boids 11 and 12 are put on the same point, at distance zero.
    odd[3].pos[0] = std::numeric_limits<float>::quiet_NaN();
    odd[7].pos[1] = std::numeric_limits<float>::infinity();
    odd[11].pos[0] = odd[12].pos[0], odd[11].pos[1] = odd[12].pos[1];

    const Case cases[] = {
        {"uniform view", Scatter(1000, 320, 568, 1), 30},
        {"dense", Scatter(2000, 200, 200, 2), 12},
        {"packed past the cap", packed, 30},
        {"lattice on the radius (tied keys, pairs at exactly h)", grid, 10},
        {"parked boids", parked, 30},
        {"non-finite and coincident boids", odd, 15},
        {"huge radius", Scatter(300, 320, 568, 5), 1e30f},
    };
    // The last case has a radius of 1e30, whose square is beyond the range of a float, so the
    // search has to cope with an infinite limit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameAsSweep(c.boids, c.radius);
    }
}

// The first search fills many lists up to the cap, and the second has fewer boids spread widely.
// Counts or cells left from the first would show up as extra neighbours.
TEST(BoidNeighbourGrid, AReusedGridKeepsNothingFromTheLastSearch) {
    BoidNeighbourGrid grid(1000);
    std::vector<BoidParticle> packed = Scatter(1000, 5, 5, 10);
    grid.FindNeighbours(packed.data(), 1000, 30);
    std::vector<BoidParticle> spread = Scatter(700, 320, 568, 11);
    grid.FindNeighbours(spread.data(), 700, 30);
    auto expected = SweepNeighbours(spread, 30);
    for (int k = 0; k < 700; ++k) {
        auto got = grid.Neighbours(k);
        ASSERT_EQ(std::vector<uint16_t>(got.begin(), got.end()), expected[k]) << "boid " << k;
    }
}

TEST(BoidNeighbourGrid, ACapFillsListsToOnePastTheLimitAndNoFurther) {
    std::vector<BoidParticle> boids = Scatter(250, 5, 5, 7);
    BoidNeighbourGrid grid(250);
    grid.FindNeighbours(boids.data(), 250, 30);
    int full = 0;
    for (int k = 0; k < 250; ++k) {
        EXPECT_LE(grid.Neighbours(k).size(), 201u);
        // The comparison adds 1 for a full list and 0 otherwise. The first 202 boids hold 201
        // each; the other 48 have just each other left, at most 47, so none of them can be full.
        full += grid.Neighbours(k).size() == 201;
    }
    // The sweep is greedy in key order: the first 202 fill each other up, the rest pair among themselves.
    EXPECT_EQ(full, 202);
}

TEST(BoidNeighbourGrid, RadiusThatIsNotPositiveFindsNobody) {
    std::vector<BoidParticle> boids = Scatter(50, 10, 10, 8);
    // NaN fails every ordered comparison, so a guard written as radius <= 0 would let it through;
    // the condition has to be that the radius is greater than zero.
    for (float radius : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        BoidNeighbourGrid grid(50);
        grid.FindNeighbours(boids.data(), 50, radius);
        for (int k = 0; k < 50; ++k)
            EXPECT_TRUE(grid.Neighbours(k).empty());
    }
}

// Neighbour ids are 16-bit, which allows 0 to 65535 and so 65536 boids; larger requests are cut to
// that. The single boid at the end shows that a boid is not its own neighbour.
TEST(BoidNeighbourGrid, CapacityIsAtLeastOneAndAtMostTheSixteenBitRange) {
    EXPECT_EQ(BoidNeighbourGrid(0).Capacity(), 1);
    EXPECT_EQ(BoidNeighbourGrid(-3).Capacity(), 1);
    EXPECT_EQ(BoidNeighbourGrid(100000).Capacity(), 65536);
    BoidParticle lone;
    BoidNeighbourGrid one(1);
    one.FindNeighbours(&lone, 1, 30);
    EXPECT_TRUE(one.Neighbours(0).empty());
}
