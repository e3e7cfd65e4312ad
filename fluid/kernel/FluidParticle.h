#pragma once

#include "fluid/kernel/fgCachedValues.h"
#include "fluid/kernel/fgVector2.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One particle slot, laid out as the fluid world and the kernel both expect it (64 bytes).
struct FluidParticle {
    fgVector2 pos;
    fgVector2 velocity; // recomputed from pos and prevPos at the start of every step
    fgVector2 prevPos;  // position at the start of the latest prediction
    fgVector2 force;    // added to the velocity once, then cleared
    uint16_t index;     // the slot's own number: selects its neighbour list
    uint16_t clusterID; // particles pair only within one cluster
    uint16_t neighboursCount;
    uint8_t color;
    uint8_t freezed; // non-zero: parked far away and left out of springs
    float gravityK;
    fgCachedValues cachedValues;
    uint8_t noSpring; // non-zero: springs touching this particle are skipped
    uint8_t padding[3];
};

static_assert(sizeof(FluidParticle) == 64);
static_assert(std::is_trivially_copyable_v<FluidParticle>);
static_assert(offsetof(FluidParticle, pos) == 0 && offsetof(FluidParticle, velocity) == 8 &&
              offsetof(FluidParticle, prevPos) == 16 && offsetof(FluidParticle, force) == 24);
static_assert(offsetof(FluidParticle, index) == 32 && offsetof(FluidParticle, clusterID) == 34 &&
              offsetof(FluidParticle, neighboursCount) == 36 && offsetof(FluidParticle, color) == 38 &&
              offsetof(FluidParticle, freezed) == 39);
static_assert(offsetof(FluidParticle, gravityK) == 40 && offsetof(FluidParticle, cachedValues) == 44 &&
              offsetof(FluidParticle, noSpring) == 60);
