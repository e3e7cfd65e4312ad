#pragma once

#include "engine/math/Vec2.h"

#include <cstdint>
#include <map>

namespace rb {

// Turns the window's mouse and touch events into Input fingers. The left mouse button is finger
// 0; each touch gets the smallest finger id not in use. Only one path at a time: while a mouse
// button is held touches are ignored, and while any finger touches the mouse is ignored, so
// nothing arrives twice. Positions arrive in pixels already flipped to y up.
class PointerRouter {
public:
    void MouseDown(Vec2 position);
    void MouseMove(Vec2 position);
    void MouseUp(Vec2 position);
    void TouchDown(int64_t touchId, Vec2 position);
    void TouchMove(int64_t touchId, Vec2 position);
    void TouchUp(int64_t touchId, Vec2 position);

private:
    enum class Path { None, Mouse, Touch };
    Path path = Path::None;
    std::map<int64_t, int> fingers;
};

} // namespace rb
