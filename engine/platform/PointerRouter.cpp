/*
 * Routes mouse and touch events to Input through one state, path, which the first press claims and
 * the last release frees. Moves and releases without a matching press are dropped.
 */
#include "engine/platform/PointerRouter.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace rb {

void PointerRouter::MouseDown(Vec2 position) {
    if (path != Path::None) return;
    path = Path::Mouse;
    Input::FingerDown(0, position);
}

void PointerRouter::MouseMove(Vec2 position) {
    if (path == Path::Mouse) Input::FingerMove(0, position);
}

void PointerRouter::MouseUp(Vec2 position) {
    if (path != Path::Mouse) return;
    path = Path::None;
    Input::FingerUp(0, position);
}

// A repeated down for a touch already held is ignored, so it keeps its finger id.
void PointerRouter::TouchDown(int64_t touchId, Vec2 position) {
    if (path == Path::Mouse || fingers.count(touchId)) return;
    path = Path::Touch;
    // With ids 0 and 2 held, free goes from 0 to 1 and stops there.
    int free = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == free; }))
        ++free;
    fingers[touchId] = free;
    Input::FingerDown(free, position);
}

void PointerRouter::TouchMove(int64_t touchId, Vec2 position) {
    if (auto it = fingers.find(touchId); it != fingers.end()) Input::FingerMove(it->second, position);
}

void PointerRouter::TouchUp(int64_t touchId, Vec2 position) {
    auto it = fingers.find(touchId);
    if (it == fingers.end()) return;
    Input::FingerUp(it->second, position);
    fingers.erase(it);
    // Lifting one of several fingers leaves the mouse blocked.
    if (fingers.empty()) path = Path::None;
}

} // namespace rb
