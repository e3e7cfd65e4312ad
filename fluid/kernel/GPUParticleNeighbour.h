#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One entry of a particle's neighbour list in the compute-shader fluid; particleIdx -1 ends a list
// shorter than its room.
struct GPUParticleNeighbour {
    int32_t particleIdx;
    float dist;
};

static_assert(sizeof(GPUParticleNeighbour) == 8 && offsetof(GPUParticleNeighbour, dist) == 4);
static_assert(std::is_trivially_copyable_v<GPUParticleNeighbour>);
