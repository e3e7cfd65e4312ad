#include "fluid/kernel/FluidPairWaves.h"

#include <algorithm>

void FluidPairWaves::Reserve(int slots, int maxPairs) {
    slots = std::max(slots, 1);
    maxPairs = std::max(maxPairs, 1);
    if (slots > slotCapacity) {
        slotCapacity = slots;
        lastWave = std::make_unique<uint32_t[]>(slotCapacity);
    }
    if (maxPairs > pairCapacity) {
        pairCapacity = maxPairs;
        wave = std::make_unique<uint32_t[]>(pairCapacity);
        // Waves are numbered from 1, and there are never more waves than pairs.
        waveStart = std::make_unique<uint32_t[]>(static_cast<size_t>(pairCapacity) + 2);
        order = std::make_unique<uint32_t[]>(pairCapacity);
    }
    count = 0;
}

void FluidPairWaves::Build(const FluidPair* pairs, int pairsCount) {
    count = std::clamp(pairsCount, 0, pairCapacity);
    if (count == 0) return; // also before the first Reserve
    std::fill_n(lastWave.get(), slotCapacity, 0u);
    // A pair comes one wave after the latest pair of either of its particles. The search writes each
    // first slot's pairs in one run, so that slot's wave is kept in a register through its run.
    uint32_t waves = 0;
    int held = -1;
    uint32_t heldWave = 0;
    for (int p = 0; p < count; ++p) {
        const int i1 = pairs[p].i1;
        const int i2 = pairs[p].i2;
        if (i1 != held || i2 == held) {
            if (held >= 0) lastWave[held] = heldWave;
            held = i1;
            heldWave = lastWave[i1];
        }
        const uint32_t w = std::max(heldWave, lastWave[i2]) + 1;
        wave[p] = w;
        heldWave = w;
        lastWave[i2] = w;
        waves = std::max(waves, w);
    }
    // Counting sort by wave; within a wave the pairs keep their order.
    std::fill_n(waveStart.get(), waves + 2, 0u);
    for (int p = 0; p < count; ++p)
        ++waveStart[wave[p] + 1];
    for (uint32_t w = 1; w <= waves; ++w)
        waveStart[w + 1] += waveStart[w];
    for (int p = 0; p < count; ++p)
        order[waveStart[wave[p]]++] = static_cast<uint32_t>(p);
}
