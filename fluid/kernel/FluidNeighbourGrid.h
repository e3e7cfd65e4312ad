#pragma once

#include "fluid/kernel/FluidPair.h"
#include "fluid/kernel/FluidParticle.h"
#include "fluid/kernel/FluidSimulationPars.h"

#include <cstdint>
#include <memory>

// The kernel's neighbour search: particles sorted by their distance from a far corner, then swept
// with an early exit once the keys drift more than h apart. It keeps one neighbour list per slot,
// which the step's relaxation reads and prunes.
class FluidNeighbourGrid {
public:
    // A list is full once it holds more than 200 items, so it can reach 201.
    static constexpr int maxListItems = 201;
    static constexpr int maxSlots = 65536;

    // Grows the grid to hold at least `slots` particles; never shrinks, so a world made later with a
    // smaller capacity cannot cut short the grid of one still stepping. Allocates only when growing.
    void Reserve(int slots);
    int Capacity() const { return capacity; }
    // The most pairs one search can record: every pair takes an item of two lists.
    int MostPairs() const { return static_cast<int>(static_cast<int64_t>(capacity) * listCapacity / 2); }

    // Runs the search over the first min(particlesCount, Capacity()) particles; returns the pairs written.
    int Search(FluidParticle* particles, int particlesCount, FluidPair* pairs, int maxPairs,
               const FluidSimulationPars& pars);

    // The particles the latest search covered.
    int Count() const { return count; }
    const FluidPair* Pairs() const { return pairs; }
    int PairsCount() const { return pairsCount; }

    // The neighbour list of a slot below Capacity().
    uint16_t* ListItems(int slot) { return listItems.get() + static_cast<size_t>(slot) * listCapacity; }
    uint16_t& ListCount(int slot) { return listCounts[slot]; }

private:
    void SortByKey(const FluidParticle* particles);
    void Sweep();
    template <bool testClusters> void SweepPlaces();

    float h = 0;
    float invH = 0;
    int capacity = 0;
    int listCapacity = 0;
    int count = 0;
    FluidPair* pairs = nullptr;
    int pairsCount = 0;
    int maxPairs = 0;

    // Sort entries: the key's bits above the slot, so equal keys keep slot order.
    std::unique_ptr<uint64_t[]> entries;
    std::unique_ptr<uint64_t[]> entriesScratch;
    // The sorted entries as lanes, padded so the sweep may read a whole vector past the end.
    std::unique_ptr<float[]> sortedX;
    std::unique_ptr<float[]> sortedY;
    std::unique_ptr<float[]> sortedKey;
    std::unique_ptr<int32_t[]> sortedCluster;
    std::unique_ptr<uint16_t[]> sortedSlot;

    std::unique_ptr<uint16_t[]> listItems;
    std::unique_ptr<uint16_t[]> listCounts;
};
