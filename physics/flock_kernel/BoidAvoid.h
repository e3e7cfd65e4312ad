#pragma once

#include <cstddef>

// A point the boids flee from.
struct BoidAvoid {
    float pos[2] = {0, 0};
};

static_assert(sizeof(BoidAvoid) == 8);
static_assert(offsetof(BoidAvoid, pos) == 0);
