/*
 * Drives a Tweens by a number of equal frames, 60 a second unless told otherwise.
 */
#pragma once

#include "engine/tween/Tweens.h"

namespace rb::testing {

constexpr float kFrame = 1.0f / 60.0f;

inline void Step(Tweens& tweens, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i)
        tweens.Update(dt);
}

} // namespace rb::testing
