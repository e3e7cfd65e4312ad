#include "physics/flock_kernel/BoidNeighbourGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace rb {

namespace {

constexpr uint32_t kNoBucket = UINT32_MAX;
constexpr int kRadixBits = 11;
constexpr int kRadixSize = 1 << kRadixBits;
constexpr int kRadixPasses = 3; // 33 bits cover a 32-bit key
// Cells a little larger than the radius, so rounding never puts two neighbours two cells apart.
constexpr double kCellMargin = 1.0 + 1.0 / 1024.0;
constexpr double kCellLimit = double(1 << 30);

// Keys are distances, never negative: their bits order like the values. NaN goes last.
uint32_t SortBits(float key) { return std::isnan(key) ? UINT32_MAX : std::bit_cast<uint32_t>(key); }

uint32_t CellHash(int32_t x, int32_t y, uint32_t mask) {
    return ((uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u)) & mask;
}

int32_t CellOf(float value, double cellSize) {
    double q = std::floor(double(value) / cellSize);
    return int32_t(std::clamp(q, -kCellLimit, kCellLimit));
}

} // namespace

BoidNeighbourGrid::BoidNeighbourGrid(int capacity)
    : capacity_(std::clamp(capacity, 1, kMaxCapacity)),
      // A list never holds more than one past the limit, so a bigger buffer would sit unused.
      listCapacity_(std::max(std::min(capacity_ - 1, kListLimit + 1), 0)), entries_(capacity_),
      sortScratch_(capacity_), lists_(size_t(capacity_) * size_t(listCapacity_)), listStarts_(capacity_),
      listCounts_(capacity_), listCursors_(capacity_),
      // Each pair fills two list slots.
      laterPartners_(size_t(capacity_) * size_t(listCapacity_) / 2), laterStarts_(capacity_ + 1),
      entryBucket_(capacity_), slotRank_(capacity_), slotX_(capacity_), slotY_(capacity_),
      slotKey_(capacity_), cellX_(capacity_), cellY_(capacity_), partnerBits_(capacity_ / 64 + 1),
      partners_(capacity_) {
    uint32_t buckets = std::bit_ceil(uint32_t(std::max(16, 2 * capacity_)));
    bucketMask_ = buckets - 1;
    bucketStart_.assign(buckets + 1, 0);
    bucketCursor_.assign(buckets + 1, 0);
}

std::span<const uint16_t> BoidNeighbourGrid::Neighbours(int k) const {
    if (k < 0 || k >= capacity_) return {};
    return {lists_.data() + listStarts_[k], listCounts_[k]};
}

void BoidNeighbourGrid::FindNeighbours(const BoidParticle* boids, int count, float radius) {
    count = std::clamp(count, 0, capacity_);
    std::fill_n(listCounts_.begin(), count, uint16_t(0));
    std::fill_n(listStarts_.begin(), count, 0u);
    SortByKey(boids, count);
    // A radius that is not positive (or NaN) admits no pair.
    if (!(radius > 0) || listCapacity_ <= 0) return;
    BucketByCell(count, double(radius) * kCellMargin);
    AcceptPairs(count, radius);
    LayOutLists(count);
}

// The sweep's pass: ranks in order, each taking its later partners in rank order while both lists
// have room. Only the counts and the accepted pairs are kept here; the lists are laid out after.
void BoidNeighbourGrid::AcceptPairs(int count, float radius) {
    std::copy(bucketStart_.begin(), bucketStart_.end(), bucketCursor_.begin());
    uint32_t pairs = 0;
    for (int rank = 0; rank < count; ++rank) {
        laterStarts_[rank] = pairs;
        if (entryBucket_[rank] == kNoBucket) continue;
        ++bucketCursor_[entryBucket_[rank]];
        int a = entries_[rank].boid;
        if (listCounts_[a] > kListLimit) continue;
        int partners = CollectLaterPartners(rank, radius);
        for (int p = 0; p < partners; ++p) {
            uint16_t b = entries_[partners_[p]].boid;
            if (listCounts_[b] <= kListLimit) {
                ++listCounts_[a];
                ++listCounts_[b];
                laterPartners_[pairs++] = b;
            }
            if (listCounts_[a] > kListLimit) break;
        }
    }
    laterStarts_[count] = pairs;
}

// Lists go back to back in array order, the order the steering reads them in. A boid's list is its earlier
// partners (written as those ranks come up, so in rank order) and then its later ones: the order the sweep
// appends them in.
void BoidNeighbourGrid::LayOutLists(int count) {
    uint32_t start = 0;
    for (int a = 0; a < count; ++a) {
        listStarts_[a] = listCursors_[a] = start;
        start += listCounts_[a];
    }
    for (int rank = 0; rank < count; ++rank) {
        int a = entries_[rank].boid;
        for (uint32_t p = laterStarts_[rank]; p < laterStarts_[rank + 1]; ++p) {
            uint16_t b = laterPartners_[p];
            lists_[listCursors_[a]++] = b;
            lists_[listCursors_[b]++] = uint16_t(a);
        }
    }
}

void BoidNeighbourGrid::SortByKey(const BoidParticle* boids, int count) {
    for (int k = 0; k < count; ++k) {
        float dx = boids[k].pos[0] - -50000.0f;
        float dy = boids[k].pos[1] - -50000.0f;
        entries_[k] = {uint16_t(k), 0, {boids[k].pos[0], boids[k].pos[1]}, std::sqrt(dx * dx + dy * dy)};
    }
    // A stable radix sort: ties keep array order, and no comparison ever sees a NaN.
    SortEntry* from = entries_.data();
    SortEntry* to = sortScratch_.data();
    for (int pass = 0; pass < kRadixPasses; ++pass) {
        int shift = pass * kRadixBits;
        uint32_t histogram[kRadixSize] = {};
        for (int k = 0; k < count; ++k)
            ++histogram[(SortBits(from[k].key) >> shift) & (kRadixSize - 1)];
        uint32_t sum = 0;
        for (uint32_t& slot : histogram)
            sum += std::exchange(slot, sum);
        for (int k = 0; k < count; ++k)
            to[histogram[(SortBits(from[k].key) >> shift) & (kRadixSize - 1)]++] = from[k];
        std::swap(from, to);
    }
    if (from != entries_.data()) std::copy_n(from, count, entries_.data());
}

void BoidNeighbourGrid::BucketByCell(int count, double cellSize) {
    std::fill(bucketStart_.begin(), bucketStart_.end(), 0u);
    for (int rank = 0; rank < count; ++rank) {
        const SortEntry& e = entries_[rank];
        // A boid off the finite plane is nobody's neighbour: its distances are never below the radius.
        if (!std::isfinite(e.pos[0]) || !std::isfinite(e.pos[1])) {
            entryBucket_[rank] = kNoBucket;
            continue;
        }
        cellX_[rank] = CellOf(e.pos[0], cellSize);
        cellY_[rank] = CellOf(e.pos[1], cellSize);
        entryBucket_[rank] = CellHash(cellX_[rank], cellY_[rank], bucketMask_);
        ++bucketStart_[entryBucket_[rank] + 1];
    }
    for (size_t b = 1; b < bucketStart_.size(); ++b)
        bucketStart_[b] += bucketStart_[b - 1];
    // Filling in rank order keeps every bucket sorted by rank; the starts serve as cursors.
    for (int rank = 0; rank < count; ++rank) {
        uint32_t b = entryBucket_[rank];
        if (b == kNoBucket) continue;
        uint32_t slot = bucketStart_[b]++;
        slotRank_[slot] = uint32_t(rank);
        slotX_[slot] = entries_[rank].pos[0];
        slotY_[slot] = entries_[rank].pos[1];
        slotKey_[slot] = entries_[rank].key;
    }
    // Each start now sits at the next bucket's start: shift them back.
    for (size_t b = bucketStart_.size() - 1; b > 0; --b)
        bucketStart_[b] = bucketStart_[b - 1];
    bucketStart_[0] = 0;
}

// Marks the later partners' ranks in a bitset and reads them back in order, which sorts them.
int BoidNeighbourGrid::CollectLaterPartners(int rank, float radius) {
    const SortEntry& self = entries_[rank];
    float radiusSquared = radius * radius;
    uint32_t seen[9];
    int seenCount = 0;
    uint32_t lastRank = 0;
    uint64_t* bits = partnerBits_.data();
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            uint32_t bucket = CellHash(cellX_[rank] + dx, cellY_[rank] + dy, bucketMask_);
            if (std::find(seen, seen + seenCount, bucket) != seen + seenCount) continue;
            seen[seenCount++] = bucket;
            for (uint32_t slot = bucketCursor_[bucket], end = bucketStart_[bucket + 1]; slot < end; ++slot) {
                // The sweep's own two tests, as it computes them. A bucket ascends by key, so once
                // one boid is past the key window all the rest are, as in the sweep.
                if (!(slotKey_[slot] - self.key <= radius)) break;
                float ox = self.pos[0] - slotX_[slot];
                float oy = self.pos[1] - slotY_[slot];
                bool near = ox * ox + oy * oy < radiusSquared;
                uint32_t partner = slotRank_[slot];
                bits[partner >> 6] |= uint64_t(near) << (partner & 63);
                lastRank = std::max(lastRank, near ? partner : 0u);
            }
        }
    }
    int found = 0;
    if (lastRank == 0) return 0; // a later partner's rank is never 0
    for (uint32_t word = uint32_t(rank + 1) >> 6; word <= lastRank >> 6; ++word) {
        for (uint64_t w = bits[word]; w != 0; w &= w - 1)
            partners_[found++] = word * 64 + uint32_t(std::countr_zero(w));
        bits[word] = 0;
    }
    return found;
}

} // namespace rb
