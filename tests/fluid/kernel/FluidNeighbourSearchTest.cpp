/*
 * Checks the neighbour search alone, with no step after it: which pairs it records, in what order
 * and with what cached values, and how it counts neighbours on both particles of a pair. Most
 * tests place a few particles by hand and work out the answer; the last compares a crowd with the
 * reference kernel. The tests also press on the limits, namely the length of one particle's list,
 * the room for pairs, an empty world and coordinates that are not finite. A rule that runs through
 * them is that a recorded pair adds one to the count of both its particles.
 */
#include "FluidTestScene.h"
#include "ReferenceFluidKernel.h"
#include "fluid/kernel/FluidNeighbourGrid.h"
#include "fluid/kernel/FluidPlugin.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Returns the number of pairs recorded and leaves scene.pairsCount as it was. maxPairs must not
// exceed the size of scene.pairs; the overload below passes exactly that size.
int Search(FluidTestScene& scene, int maxPairs) {
    return FluidPlugin::FluidUpdateNeighbours(scene.particles.data(), scene.particlesCount,
                                              scene.pairs.data(), maxPairs, &scene.pars);
}

int Search(FluidTestScene& scene) { return Search(scene, static_cast<int>(scene.pairs.size())); }

} // namespace

TEST(FluidNeighbourSearch, RecordsAPairOnceFromTheEarlierKeyWithItsUnitVectorAndQ) {
    FluidTestScene scene(4);
    scene.pars.h = 10;
    scene.Add(10, 10);
    scene.Add(7, 6); // nearer the far corner, so first in key order
    // The offset from slot 1 to slot 0 is (3, 4), of length 5. That gives the unit vector (0.6,
    // 0.8), pointing from i1 to i2, and q = 5 / 10 = 0.5.
    ASSERT_EQ(Search(scene), 1);
    const FluidPair& pair = scene.pairs[0];
    EXPECT_EQ(pair.i1, 1);
    EXPECT_EQ(pair.i2, 0);
    // The fast inverse square root is good to about 0.2 %, and always errs short.
    EXPECT_NEAR(pair.cachedValues.rNx, 0.6f, 0.6f * 0.002f);
    EXPECT_NEAR(pair.cachedValues.rNy, 0.8f, 0.8f * 0.002f);
    EXPECT_NEAR(pair.cachedValues.q, 0.5f, 0.5f * 0.002f);
    EXPECT_LT(pair.cachedValues.q, 0.5f);
    EXPECT_EQ(scene.particles[0].neighboursCount, 1);
    EXPECT_EQ(scene.particles[1].neighboursCount, 1);
}

TEST(FluidNeighbourSearch, PairsOnlyWithinTheRadiusAndTheCluster) {
    struct Case {
        const char* name;
        float dx, dy;
        uint16_t clusterB;
        int pairs;
    };
    // The diagonal case has 6 * 6 + 8 * 8 = 100, exactly the square of 10, so it tests the strict
    // bound with both axes in play.
    const Case cases[] = {
        {"just inside h", 9.99f, 0, 0, 1},
        {"exactly h is left out", 10, 0, 0, 0},
        {"exactly h on the diagonal of the keys", 6, 8, 0, 0},
        {"beyond h", 10.5f, 0, 0, 0},
        {"other cluster", 3, 0, 1, 0},
        {"same spot still pairs", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FluidTestScene scene(2);
        scene.pars.h = 10;
        scene.Add(100, 100);
        scene.Add(100 + c.dx, 100 + c.dy);
        scene.particles[1].clusterID = c.clusterB;
        EXPECT_EQ(Search(scene), c.pairs);
        EXPECT_EQ(scene.particles[0].neighboursCount, c.pairs);
    }
}

TEST(FluidNeighbourSearch, SameSpotPairHasAZeroUnitVector) {
    FluidTestScene scene(2);
    scene.Add(5, 5);
    scene.Add(5, 5);
    ASSERT_EQ(Search(scene), 1);
    // Two particles on one spot have no direction between them. The vector has to be zero and not
    // NaN, because a NaN would spread to whatever is moved along it.
    EXPECT_EQ(scene.pairs[0].cachedValues.rNx, 0);
    EXPECT_EQ(scene.pairs[0].cachedValues.rNy, 0);
    EXPECT_LT(scene.pairs[0].cachedValues.q, 1e-30f);
}

TEST(FluidNeighbourSearch, AListTakesItsTwoHundredAndFirstItemButNoMore) {
    // A centre ringed by 230 particles, all within h of it; the ring's own lists stay well short of full.
    FluidTestScene scene(231);
    scene.pars.h = 10;
    scene.Add(0, 0);
    // At radius 9, neighbours on the ring are 1.57 degrees apart and a chord of 10 spans about
    // 67.5 degrees. A ring particle thus reaches 43 others on either side and the centre, at most
    // 87 items, so the centre's list is the one that fills up.
    for (int i = 0; i < 230; ++i) {
        const double angle = 2 * 3.14159265358979 * i / 230;
        scene.Add(static_cast<float>(9 * std::cos(angle)), static_cast<float>(9 * std::sin(angle)));
    }
    const int found = Search(scene);
    EXPECT_EQ(scene.particles[0].neighboursCount, FluidNeighbourGrid::maxListItems);
    int listed = 0;
    for (int s = 0; s < scene.particlesCount; ++s) {
        EXPECT_LE(scene.particles[s].neighboursCount, 201);
        listed += scene.particles[s].neighboursCount;
    }
    // Both ends of a recorded pair count it. A pair turned away by the full list must therefore be
    // missing from the other particle's count and from the pair array too.
    EXPECT_EQ(listed, 2 * found);
}

TEST(FluidNeighbourSearch, StopsRecordingAtMaxPairsAndWritesNothingPastThem) {
    FluidTestScene scene(64);
    scene.AddBlock(8, 8, 0, 0, 3, 7);
    FluidPair untouched{};
    // A marker that no search result can equal here, since the slots run from 0 to 63.
    untouched.i1 = 0xabcd;
    std::fill(scene.pairs.begin(), scene.pairs.end(), untouched);
    EXPECT_EQ(Search(scene, 5), 5);
    EXPECT_EQ(scene.pairs[5].i1, 0xabcd);
    int listed = 0;
    for (int s = 0; s < scene.particlesCount; ++s)
        listed += scene.particles[s].neighboursCount;
    // Five pairs with two ends each: the limit has to stop the neighbour counts as well as the
    // writing of pairs.
    EXPECT_EQ(listed, 10);
    EXPECT_EQ(Search(scene, 0), 0);
}

TEST(FluidNeighbourSearch, AnEmptyWorldFindsNothing) {
    FluidTestScene scene(8);
    EXPECT_EQ(Search(scene), 0);
}

TEST(FluidNeighbourSearch, AParticleThatIsNotANumberPairsWithNothingAndSpoilsNoOtherPair) {
    FluidTestScene clean(40);
    clean.AddBlock(6, 6, 0, 0, 3, 11);
    const int cleanPairs = Search(clean);

    FluidTestScene spoiled(40);
    spoiled.AddBlock(6, 6, 0, 0, 3, 11);
    // The odd particles are added after the block, so slots 0 to 35 are the same in both scenes
    // and the pair indices can be compared directly.
    const int bad = spoiled.Add(std::numeric_limits<float>::quiet_NaN(), 4);
    const int infinite = spoiled.Add(std::numeric_limits<float>::infinity(), 4);
    ASSERT_EQ(Search(spoiled), cleanPairs);
    // Comparing entry by entry also checks the order. NaN compares false with everything, so a key
    // made from it could upset the sort for the ordinary particles.
    for (int p = 0; p < cleanPairs; ++p) {
        EXPECT_EQ(spoiled.pairs[p].i1, clean.pairs[p].i1);
        EXPECT_EQ(spoiled.pairs[p].i2, clean.pairs[p].i2);
    }
    EXPECT_EQ(spoiled.particles[bad].neighboursCount, 0);
    EXPECT_EQ(spoiled.particles[infinite].neighboursCount, 0);
}

TEST(FluidNeighbourSearch, MatchesTheRecordByRecordSearchOnACrowd) {
    FluidTestScene scene(600);
    scene.AddBlock(30, 20, -40, 10, 2.5f, 3);
    for (int s = 0; s < scene.particlesCount; s += 7)
        scene.particles[s].clusterID = 1;
    // Copied after the clusters are set, so that both searches start from identical records.
    std::vector<FluidParticle> mirror = scene.particles;
    std::vector<FluidPair> mirrorPairs = scene.pairs;
    ReferenceFluidKernel reference;
    const int maxPairs = 2500; // short of the crowd's pairs, so the limit takes part
    const int expected = reference.UpdateNeighbours(mirror.data(), scene.particlesCount, mirrorPairs.data(),
                                                    maxPairs, scene.pars);
    ASSERT_EQ(Search(scene, maxPairs), expected);
    EXPECT_EQ(std::memcmp(scene.pairs.data(), mirrorPairs.data(), sizeof(FluidPair) * expected), 0);
    // Covers all the bytes of the records, so the search may change nothing in a particle that the
    // reference does not change in the same way.
    EXPECT_EQ(
        std::memcmp(scene.particles.data(), mirror.data(), sizeof(FluidParticle) * scene.particlesCount), 0);
}
