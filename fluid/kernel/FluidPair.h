#pragma once

#include "fluid/kernel/fgCachedValues.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One neighbour pair found by the search (20 bytes). The search writes rNx, rNy (unit vector from i1
// to i2) and q; it leaves Q alone.
struct FluidPair {
    uint16_t i1;
    uint16_t i2;
    fgCachedValues cachedValues;
};

static_assert(sizeof(FluidPair) == 20);
static_assert(std::is_trivially_copyable_v<FluidPair>);
static_assert(offsetof(FluidPair, i2) == 2 && offsetof(FluidPair, cachedValues) == 4);
