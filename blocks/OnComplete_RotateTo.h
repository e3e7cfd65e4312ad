#pragma once

#include "blocks/CompletionReaction.h"
#include "engine/math/Vec3.h"

namespace rb {

// Turns to `rotation` (Euler degrees) over `time` when the win animation starts.
class OnComplete_RotateTo : public CompletionReaction {
public:
    Vec3 rotation;
    float time = 1; // seconds

protected:
    void OnLevelCompleted() override;
};

} // namespace rb
