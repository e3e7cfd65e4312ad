#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// A spring between two particle slots (8 bytes).
struct FluidSpring {
    float restLen;
    uint16_t i1;
    uint16_t i2;
};

static_assert(sizeof(FluidSpring) == 8);
static_assert(std::is_trivially_copyable_v<FluidSpring>);
static_assert(offsetof(FluidSpring, i1) == 4 && offsetof(FluidSpring, i2) == 6);
