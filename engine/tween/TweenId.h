#pragma once

#include <cstdint>

namespace rb {

// Names one tween, delayed call or sequence of a `Tweens`. A stale id (the tween ended and its slot
// was reused) never matches the new occupant. The null id is what a refused tween gets.
struct TweenId {
    uint32_t index = 0; // 0 is null
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const TweenId&) const = default;
};

} // namespace rb
