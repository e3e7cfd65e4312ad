#pragma once

#include "engine/math/Vec2.h"

namespace rb {

class Camera;

// World width and height a camera shows: the difference of its viewport points (1, 1, 1) and (0, 0, 0).
Vec2 ViewSize(const Camera& camera);

} // namespace rb
