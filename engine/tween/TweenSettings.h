#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"

#include <array>
#include <cstdint>
#include <functional>

namespace rb {

// Everything a tween needs; `Tweens::Start` copies it. Times are in seconds.
struct TweenSettings {
    static constexpr int kMaxValues = 4;

    int valueCount = 0; // floats animated, 0 to 4; 0 is a plain timer such as a delayed call
    std::array<float, kMaxValues> from{};
    std::array<float, kMaxValues> to{};
    float duration = 0; // of one play; 0 jumps to the end (an endless loop then plays one leg per Update)
    float delay = 0;    // before the first play
    Ease ease = Ease::Linear;
    int loopCount = 1; // plays; negative plays without end
    LoopMode loopMode = LoopMode::Restart;
    uint64_t target = 0; // key for CancelTarget, IsTweening and PauseTarget; 0 is none

    // Writes the values; returns false when its target is gone, which ends the tween silently.
    std::function<bool(const float* values)> setter;
    // Reads `from` when the tween starts, after its delay, for tweens from the current value.
    std::function<void(float* from)> getter;
    // After each write; `share` is the play's elapsed share fed to the ease (it runs back down on
    // a ping-pong return leg).
    std::function<void(const float* values, float share)> onUpdate;
    // Once, after the last play. Never called when the tween is cancelled or its target is gone.
    std::function<void()> onComplete;
};

} // namespace rb
