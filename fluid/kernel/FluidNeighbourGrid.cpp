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
constexpr int lanePadding = 8;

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
    // The world puts every particle in one cluster; the sweep then skips the cluster test.
    bool oneCluster = true;
    for (int place = 1; place < count && oneCluster; ++place)
        oneCluster = sortedCluster[place] == sortedCluster[0];
    if (oneCluster)
        SweepPlaces<false>();
    else
        SweepPlaces<true>();
}

template <bool testClusters> void FluidNeighbourGrid::SweepPlaces() {
    using namespace lanes4;
    const F4 h2 = Splat(h * h);
    const F4 invHLanes = Splat(invH);
    const F4 floatMin = Splat(FLT_MIN);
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
        const int a = sortedSlot[place];
        uint16_t* const itemsA = ListItems(a);
        // A's count stays in a register through its sweep; no other list is A's.
        int countA = listCounts[a];
        for (int j = place + 1; j < end; j += 8) {
            F4 dx[2], dy[2], d2[2];
            unsigned bits = 0;
            for (int half = 0; half < 2; ++half) {
                const int at = j + 4 * half;
                dx[half] = Load(sortedX.get() + at) - x;
                dy[half] = Load(sortedY.get() + at) - y;
                d2[half] = dx[half] * dx[half] + dy[half] * dy[half];
                I4 near = d2[half] < h2;
                if constexpr (testClusters) near &= Load(sortedCluster.get() + at) == cluster;
                bits |= Bits(near) << (4 * half);
            }
            if (end - j < 8) bits &= (1u << (end - j)) - 1;
            if (bits == 0) continue;
            // The pair measures of the whole block at once; only the near lanes are recorded, in
            // place order.
            float rNx[8], rNy[8], q[8];
            for (int half = 0; half < 2; ++half) {
                const F4 r = d2[half] * FastInverseSqrt(d2[half]) + floatMin;
                Store(rNx + 4 * half, dx[half] / r);
                Store(rNy + 4 * half, dy[half] / r);
                Store(q + 4 * half, r * invHLanes);
            }
            for (; bits != 0; bits &= bits - 1) {
                const int lane = std::countr_zero(bits);
                const int b = sortedSlot[j + lane];
                if (countA > maxListItems - 1 || listCounts[b] > maxListItems - 1) continue;
                if (pairsCount >= maxPairs) break;
                FluidPair& pair = pairs[pairsCount++];
                pair.i1 = static_cast<uint16_t>(a);
                pair.i2 = static_cast<uint16_t>(b);
                pair.cachedValues.rNx = rNx[lane];
                pair.cachedValues.rNy = rNy[lane];
                pair.cachedValues.q = q[lane];
                itemsA[countA++] = static_cast<uint16_t>(b);
                ListItems(b)[listCounts[b]++] = static_cast<uint16_t>(a);
            }
        }
        listCounts[a] = static_cast<uint16_t>(countA);
    }
}
