#pragma once

#include <cstddef>
#include <cstdint>

// One boid as the flock stores it and the kernel steps it, in place.
struct BoidParticle {
    uint16_t index = 0;   // the boid's number in its flock
    uint16_t padding = 0; // kept zero
    float pos[2] = {0, 0};
    float move[2] = {0, 0}; // displacement of the last step
    float moveNormal[2] = {0, 0};
};

static_assert(sizeof(BoidParticle) == 28);
static_assert(offsetof(BoidParticle, index) == 0);
static_assert(offsetof(BoidParticle, pos) == 4);
static_assert(offsetof(BoidParticle, move) == 12);
static_assert(offsetof(BoidParticle, moveNormal) == 20);
