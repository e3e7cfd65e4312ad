#pragma once

#include "blocks/CompletionReaction.h"
#include "engine/math/Vec3.h"

namespace rb {

// Scales to scaleTo over scaleTime when the win animation starts.
class OnComplete_ScaleTo : public CompletionReaction {
public:
    Vec3 scaleTo{1, 1, 1};
    float scaleTime = 1; // seconds

protected:
    void OnLevelCompleted() override;
};

} // namespace rb
