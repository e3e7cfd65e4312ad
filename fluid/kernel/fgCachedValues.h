#pragma once

#include <cstddef>

// Scratch of the density relaxation, kept inside particle and pair records.
struct fgCachedValues {
    float rNx; // unit vector
    float rNy;
    float q; // distance over h
    float Q; // 1 - q
};

static_assert(sizeof(fgCachedValues) == 16);
static_assert(offsetof(fgCachedValues, rNy) == 4 && offsetof(fgCachedValues, q) == 8 &&
              offsetof(fgCachedValues, Q) == 12);
