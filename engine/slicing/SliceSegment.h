#pragma once

#include "engine/math/Vec2.h"

namespace rb {

// A straight slice from a to b in world units; reused between calls.
struct SliceSegment {
    Vec2 a;
    Vec2 b;
};

} // namespace rb
