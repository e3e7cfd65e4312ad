#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace rb {

class Object;

// Clips the graphics below it to its rectangle: outside it they are neither drawn nor hit (a scroll
// view's viewport).
class RectMask2D : public Component {
public:
    // The screen rectangle the object's graphics are clipped to; false when nothing clips them.
    static bool ClipRectAt(const Object& object, Rect& clip);
};

} // namespace rb
