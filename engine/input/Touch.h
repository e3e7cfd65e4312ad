#pragma once

#include "engine/math/Vec2.h"

namespace rb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in this frame. Positions are screen pixels, origin at the bottom left, y up.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
};

} // namespace rb
