#include "fluid/kernel/FluidPairWaves.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

// The waves may run pairs in any order that keeps each particle's pairs in pair order.
namespace {

void ExpectEveryParticleMeetsItsPairsInOrder(const std::vector<FluidPair>& pairs, int slots) {
    FluidPairWaves waves;
    waves.Reserve(slots, static_cast<int>(pairs.size()));
    waves.Build(pairs.data(), static_cast<int>(pairs.size()));
    ASSERT_EQ(waves.Count(), static_cast<int>(pairs.size()));
    std::vector<uint32_t> order(waves.Order(), waves.Order() + waves.Count());
    std::vector<uint32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (uint32_t p = 0; p < sorted.size(); ++p)
        ASSERT_EQ(sorted[p], p) << "not every pair once";
    std::vector<int> latest(slots, -1);
    for (uint32_t p : order) {
        const int i1 = pairs[p].i1;
        const int i2 = pairs[p].i2;
        ASSERT_LT(latest[i1], int(p)) << "slot " << i1 << " meets pair " << p << " too early";
        ASSERT_LT(latest[i2], int(p)) << "slot " << i2 << " meets pair " << p << " too early";
        latest[i1] = latest[i2] = int(p);
    }
}

FluidPair Pair(int i1, int i2) { return FluidPair{uint16_t(i1), uint16_t(i2), {}}; }

} // namespace

TEST(FluidPairWaves, RunsOfOneFirstSlotAsTheSearchWritesThem) {
    // Slot 0 pairs with 1..3, then 1 with 2 and 3, then 2 with 3: each run leans on the ones before.
    ExpectEveryParticleMeetsItsPairsInOrder(
        {Pair(0, 1), Pair(0, 2), Pair(0, 3), Pair(1, 2), Pair(1, 3), Pair(2, 3)}, 4);
}

TEST(FluidPairWaves, AnyPairListKeepsEachParticlesOrder) {
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        const int slots = 2 + int(random() % 30);
        std::vector<FluidPair> pairs;
        const int count = int(random() % 300);
        for (int p = 0; p < count; ++p) {
            // Runs of one first slot, broken now and then, and second slots that repeat it.
            const int i1 = p > 0 && random() % 4 != 0 ? pairs.back().i1 : int(random() % slots);
            const int i2 = random() % 10 == 0 ? i1 : int(random() % slots);
            pairs.push_back(Pair(i1, i2));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectEveryParticleMeetsItsPairsInOrder(pairs, slots)) << "round " << round;
    }
}

TEST(FluidPairWaves, NoPairsNeedNoRoom) {
    // A step before the kernel is made ordered nothing; it must not fault either.
    FluidPairWaves waves;
    waves.Build(nullptr, 0);
    EXPECT_EQ(waves.Count(), 0);
}
