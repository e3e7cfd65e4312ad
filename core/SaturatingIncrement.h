#pragma once

#include <limits>

namespace rb {

// value + 1, stopping at the largest int: counters read from the store may hold anything.
constexpr int SaturatingIncrement(int value) {
    return value == std::numeric_limits<int>::max() ? value : value + 1;
}

} // namespace rb
