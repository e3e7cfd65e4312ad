#include "fluid/kernel/FluidNeighbourGrid.h"

#include "fluid/kernel/FastInverseSqrt.h"
#include "fluid/kernel/Lanes4.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Keys are distances from this far corner, so a key never goes negative.
constexpr float keyOrigin = -50000.0f;
// The sweep reads whole vectors; the lanes past the last entry hold a position that pairs with nothing.
constexpr int lanePadding = 4;
// Candidates gathered per place before they are recorded, in place order.
constexpr int candidateBatch = 64;

constexpr int radixBits = 11;
constexpr int radixBuckets = 1 << radixBits;
// Sort entries keep the slot in their low 16 bits and the key's bits above.
constexpr int keyShift = 16;

} // namespace

void FluidNeighbourGrid::Reserve(int slots) {
    // Slot numbers are 16-bit, so more slots than that could never be named.
    slots = std::clamp(slots, 1, maxSlots);
    if (slots <= capacity) return;
    capacity = slots;
    // A slot meets at most capacity - 1 others, and the cap stops every list at maxListItems.
    listCapacity = std::min(capacity - 1, maxListItems);
    const size_t padded = static_cast<size_t>(capacity) + lanePadding;
    entries = std::make_unique<uint64_t[]>(capacity);
    entriesScratch = std::make_unique<uint64_t[]>(capacity);
    sortedX = std::make_unique<float[]>(padded);
    sortedY = std::make_unique<float[]>(padded);
    sortedKey = std::make_unique<float[]>(padded);
    sortedCluster = std::make_unique<int32_t[]>(padded);
    sortedSlot = std::make_unique<uint16_t[]>(padded);
    listItems = std::make_unique<uint16_t[]>(static_cast<size_t>(capacity) * std::max(listCapacity, 1));
    listCounts = std::make_unique<uint16_t[]>(capacity);
    count = 0;
    pairsCount = 0;
}

int FluidNeighbourGrid::Search(FluidParticle* particles, int particlesCount, FluidPair* pairs, int maxPairs,
                               const FluidSimulationPars& pars) {
    this->pairs = pairs;
    this->maxPairs = maxPairs;
    h = pars.h;
    invH = 1.0f / h;
    pairsCount = 0;
    count = std::clamp(particlesCount, 0, capacity);
    if (count == 0) return 0;
    std::fill_n(listCounts.get(), count, uint16_t{0});
    SortByKey(particles);
    Sweep();
    return pairsCount;
}

void FluidNeighbourGrid::SortByKey(const FluidParticle* particles) {
    for (int s = 0; s < count; ++s) {
        const float dx = particles[s].pos.x - keyOrigin;
        const float dy = particles[s].pos.y - keyOrigin;
        const float key = std::sqrt(dx * dx + dy * dy);
        // For keys of zero and up (and NaN, which sorts last) the bits order as the floats do.
        entries[s] =
            (static_cast<uint64_t>(std::bit_cast<uint32_t>(key)) << keyShift) | static_cast<uint64_t>(s);
    }

    // Least significant digit first; each pass is stable, so equal keys stay in slot order.
    uint32_t histograms[3][radixBuckets] = {};
    for (int s = 0; s < count; ++s) {
        const uint64_t keyBits = entries[s] >> keyShift;
        for (int pass = 0; pass < 3; ++pass)
            ++histograms[pass][(keyBits >> (pass * radixBits)) & (radixBuckets - 1)];
    }
    uint64_t* from = entries.get();
    uint64_t* to = entriesScratch.get();
    for (int pass = 0; pass < 3; ++pass) {
        const int shift = keyShift + pass * radixBits;
        uint32_t* histogram = histograms[pass];
        if (histogram[(from[0] >> shift) & (radixBuckets - 1)] == static_cast<uint32_t>(count))
            continue; // every key shares this digit
        uint32_t offset = 0;
        for (int b = 0; b < radixBuckets; ++b) {
            const uint32_t n = histogram[b];
            histogram[b] = offset;
            offset += n;
        }
        for (int s = 0; s < count; ++s)
            to[histogram[(from[s] >> shift) & (radixBuckets - 1)]++] = from[s];
        std::swap(from, to);
    }

    for (int place = 0; place < count; ++place) {
        const int slot = static_cast<int>(from[place] & 0xffff);
        const FluidParticle& p = particles[slot];
        sortedX[place] = p.pos.x;
        sortedY[place] = p.pos.y;
        sortedKey[place] = std::bit_cast<float>(static_cast<uint32_t>(from[place] >> keyShift));
        sortedCluster[place] = p.clusterID;
        sortedSlot[place] = static_cast<uint16_t>(slot);
    }
    for (int place = count; place < count + lanePadding; ++place) {
        sortedX[place] = std::numeric_limits<float>::quiet_NaN();
        sortedY[place] = std::numeric_limits<float>::quiet_NaN();
        sortedKey[place] = std::numeric_limits<float>::quiet_NaN();
        sortedCluster[place] = -1;
        sortedSlot[place] = 0;
    }
}

void FluidNeighbourGrid::Sweep() {
    using namespace lanes4;
    const float h2 = h * h;
    const F4 h2Lanes = Splat(h2);
    const I4 laneOffsets = {0, 1, 2, 3};
    int candidates[candidateBatch + 4];
    int end = 0;
    for (int place = 0; place + 1 < count; ++place) {
        if (pairsCount >= maxPairs) return; // nothing further can be recorded
        // The key test passes for a prefix of the later places, and that prefix only grows with place.
        const float key = sortedKey[place];
        end = std::max(end, place + 1);
        while (end < count && sortedKey[end] - key <= h)
            ++end;

        const F4 x = Splat(sortedX[place]);
        const F4 y = Splat(sortedY[place]);
        const I4 cluster = Splat(sortedCluster[place]);
        const I4 endLanes = Splat(end);
        int candidateCount = 0;
        for (int j = place + 1; j < end; j += 4) {
            const F4 dx = Load(sortedX.get() + j) - x;
            const F4 dy = Load(sortedY.get() + j) - y;
            const F4 d2 = dx * dx + dy * dy;
            const I4 near = (d2 < h2Lanes) & (Load(sortedCluster.get() + j) == cluster) &
                            ((laneOffsets + Splat(j)) < endLanes);
            for (unsigned bits = Bits(near); bits != 0; bits &= bits - 1)
                candidates[candidateCount++] = j + std::countr_zero(bits);
            if (candidateCount >= candidateBatch) {
                RecordCandidates(place, candidates, candidateCount);
                candidateCount = 0;
            }
        }
        RecordCandidates(place, candidates, candidateCount);
    }
}

void FluidNeighbourGrid::RecordCandidates(int place, const int* candidates, int candidateCount) {
    const int a = sortedSlot[place];
    const float x = sortedX[place];
    const float y = sortedY[place];
    uint16_t* itemsA = ListItems(a);
    for (int c = 0; c < candidateCount; ++c) {
        const int other = candidates[c];
        const int b = sortedSlot[other];
        if (listCounts[a] > maxListItems - 1 || listCounts[b] > maxListItems - 1) continue;
        if (pairsCount >= maxPairs) return;
        const float dx = sortedX[other] - x;
        const float dy = sortedY[other] - y;
        const float d2 = dx * dx + dy * dy;
        const float r = d2 * FastInverseSqrt(d2) + FLT_MIN;
        FluidPair& pair = pairs[pairsCount++];
        pair.i1 = static_cast<uint16_t>(a);
        pair.i2 = static_cast<uint16_t>(b);
        pair.cachedValues.rNx = dx / r;
        pair.cachedValues.rNy = dy / r;
        pair.cachedValues.q = r * invH;
        itemsA[listCounts[a]++] = static_cast<uint16_t>(b);
        ListItems(b)[listCounts[b]++] = static_cast<uint16_t>(a);
    }
}
