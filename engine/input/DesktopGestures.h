#pragma once

#include "engine/math/Vec2.h"

namespace rb {

// Desktop stand-ins for gestures a mouse cannot make, while the left Command key is held. With
// the left button down the mouse acts as the second finger of a twist or pinch about the screen
// centre; letting the button go counts as a shake. Touch screens have no Command key, so on a
// phone none of this ever fires.
class DesktopGestures {
public:
    // While Command and the mouse button are held: the mouse position minus the screen centre, in
    // pixels (the twist's finger vector; its length is the pinch's spread).
    static bool TwoFingerVector(Vec2& out);
    // The mouse button went up this frame with Command held.
    static bool WasShakeThisFrame();
};

} // namespace rb
