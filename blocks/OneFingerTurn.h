#pragma once

#include "engine/math/Vec2.h"

namespace rb {

class Transform;

// The one-finger turn of the rotate controllers: one world unit of finger travel turns one degree,
// counter-clockwise when the finger goes counter-clockwise round `centre` (a straight line through
// it counts as counter-clockwise). Moves of 0.1 units or less turn nothing and keep the start, so
// slow moves add up until they count.
struct OneFingerTurn {
    Vec2 start;

    // The degrees to turn for a move to w; false (start kept) when the move is too short.
    bool Step(Vec2 w, Vec2 centre, float& degrees);

    // Turns the level object about its own position, and the fluid in the level with it.
    static void TurnLevel(Transform& level, float degrees);
};

} // namespace rb
