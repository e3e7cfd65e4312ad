#pragma once

#include "engine/math/Vec3.h"

namespace rb {

class Object;

// Where drags read and write an object: a wobbling object by its rest position, so it keeps
// wobbling while dragged; any other by its world position.
struct DragTarget {
    static Vec3 PositionOf(const Object& object);
    static void MoveTo(Object& object, const Vec3& position);
};

} // namespace rb
