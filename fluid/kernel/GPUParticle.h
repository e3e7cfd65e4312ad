#pragma once

#include "fluid/kernel/fgVector2.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One particle of the compute-shader fluid; the layout is shared with the shader's storage buffer.
// dispX and dispY accumulate a displacement (or a velocity change) in fixed point, so that sums
// added by many threads at once come out the same in any order.
struct GPUParticle {
    fgVector2 pos;
    fgVector2 prevPos;
    fgVector2 velocity;
    int32_t dispX;
    int32_t dispY;
};

static_assert(sizeof(GPUParticle) == 32 && offsetof(GPUParticle, velocity) == 16 &&
              offsetof(GPUParticle, dispX) == 24 && offsetof(GPUParticle, dispY) == 28);
static_assert(std::is_trivially_copyable_v<GPUParticle>);
