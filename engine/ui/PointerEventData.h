#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"

namespace rb {

class Object;

// One pointer (finger) as the UI sees it, passed to handlers. Positions are screen pixels.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;         // since the last frame
    Vec2 pressPosition; // where the finger went down
    Vec2 scrollDelta;
    Handle<Object> hit;     // the graphic's object under the pointer now
    Handle<Object> pressed; // the object that took Down (or Click)
    Handle<Object> dragged; // the object that takes the drag
    bool isDragging = false;
    bool isEligibleForClick = false;
};

} // namespace rb
