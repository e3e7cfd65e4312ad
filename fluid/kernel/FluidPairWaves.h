#pragma once

#include "fluid/kernel/FluidPair.h"

#include <cstdint>
#include <memory>

// The pairs of a search regrouped into waves: no two pairs of one wave share a particle, and each
// particle meets its pairs in pair order, wave after wave. Updates made wave by wave are therefore the
// same as made pair by pair, but the pairs of a wave do not wait on one another.
class FluidPairWaves {
public:
    // Room for `slots` particles and up to `maxPairs` pairs; never shrinks.
    void Reserve(int slots, int maxPairs);
    int PairCapacity() const { return pairCapacity; }

    // Orders the first min(pairsCount, PairCapacity()) pairs, whose slots are all below the slots
    // reserved.
    void Build(const FluidPair* pairs, int pairsCount);

    // Pair indices wave by wave, Count() of them.
    const uint32_t* Order() const { return order.get(); }
    int Count() const { return count; }

private:
    int slotCapacity = 0;
    int pairCapacity = 0;
    int count = 0;
    std::unique_ptr<uint32_t[]> lastWave; // per slot: the wave of its latest pair so far
    std::unique_ptr<uint32_t[]> wave;     // per pair
    std::unique_ptr<uint32_t[]> waveStart;
    std::unique_ptr<uint32_t[]> order;
};
