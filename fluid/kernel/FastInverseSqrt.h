#pragma once

#include "fluid/kernel/Lanes4.h"

#include <bit>
#include <cstdint>

// The classic bit-trick estimate of 1/sqrt(x) with one Newton step. It always lands a little below
// the true value, so a distance taken as x * FastInverseSqrt(x) never overshoots.
inline float FastInverseSqrt(float x) {
    const float halfX = x * 0.5f;
    float y = std::bit_cast<float>(0x5f3759df - (std::bit_cast<int32_t>(x) >> 1));
    y = y * (1.5f - halfX * y * y);
    return y;
}

// The same in four lanes, bit for bit.
inline lanes4::F4 FastInverseSqrt(lanes4::F4 x) {
    using namespace lanes4;
    const F4 halfX = x * 0.5f;
    F4 y = reinterpret_cast<F4>(Splat(0x5f3759df) - (reinterpret_cast<I4>(x) >> 1));
    y = y * (1.5f - halfX * y * y);
    return y;
}
