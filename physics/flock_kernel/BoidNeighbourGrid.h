#pragma once

#include "physics/flock_kernel/BoidParticle.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rb {

// Who is near whom: each boid's neighbour list, found as a sort-and-sweep on the key "distance
// to (-50000, -50000)" would find it. Pairs are visited in the sweep's order (by key rank, then by
// the partner's rank) so that the cap of 201 drops exactly the pairs the sweep drops, but the
// candidates come from a spatial hash rather than from the whole key window, so the cost grows
// with the count, not with its square. Every buffer is made at construction.
class BoidNeighbourGrid {
public:
    static constexpr int kMaxCapacity = 65536;
    // A list takes pairs while it holds at most this many, so it ends with one more at most.
    static constexpr int kListLimit = 200;

    explicit BoidNeighbourGrid(int capacity);

    // Lists the neighbours closer than `radius` of the first `count` boids (count <= Capacity()).
    void FindNeighbours(const BoidParticle* boids, int count, float radius);

    int Capacity() const { return capacity_; }
    // Array positions of boid k's neighbours, in ascending key rank.
    std::span<const uint16_t> Neighbours(int k) const;

private:
    struct SortEntry {
        uint16_t boid;
        uint16_t padding;
        float pos[2];
        float key;
    };
    static_assert(sizeof(SortEntry) == 16);

    void SortByKey(const BoidParticle* boids, int count);
    void BucketByCell(int count, double cellSize);
    void AcceptPairs(int count, float radius);
    int CollectLaterPartners(int rank, float radius);
    void LayOutLists(int count);

    int capacity_;
    int listCapacity_;
    std::vector<SortEntry> entries_; // in key order after SortByKey
    std::vector<SortEntry> sortScratch_;
    // Every list back to back, in array order.
    std::vector<uint16_t> lists_;
    std::vector<uint32_t> listStarts_;  // per boid
    std::vector<uint16_t> listCounts_;  // per boid
    std::vector<uint32_t> listCursors_; // scratch: per boid, where its next neighbour goes
    // The accepted pairs as the sweep takes them: rank r's later partners (boids) are
    // laterPartners_[laterStarts_[r], laterStarts_[r+1]).
    std::vector<uint16_t> laterPartners_;
    std::vector<uint32_t> laterStarts_;
    std::vector<uint32_t> entryBucket_; // per rank; kNoBucket for a boid that can pair with nobody
    std::vector<uint32_t> bucketStart_; // bucket b holds bucketRanks_[bucketStart_[b], bucketStart_[b+1])
    // Bucket slots, ascending rank within each bucket, with copies of what the pair tests read so
    // that a bucket is one contiguous run.
    std::vector<uint32_t> slotRank_;
    std::vector<float> slotX_, slotY_, slotKey_;
    std::vector<int32_t> cellX_, cellY_; // per rank
    // Per bucket, the first slot not yet passed by the rank order: the later boids start there.
    std::vector<uint32_t> bucketCursor_;
    std::vector<uint64_t> partnerBits_; // scratch, all clear between boids: one bit per rank
    std::vector<uint32_t> partners_;    // scratch: one boid's later partners, by rank
    uint32_t bucketMask_;
};

} // namespace rb
