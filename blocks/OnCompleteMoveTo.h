#pragma once

#include "blocks/CompletionReaction.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"

namespace rb {

// Glides in moveTime from where it stands to the target's x and y when the win animation starts.
class OnCompleteMoveTo : public CompletionReaction {
public:
    Handle<Object> target;
    float moveTime = 0.5f; // seconds

    void Update() override;

protected:
    void OnLevelCompleted() override;

private:
    bool _startMove = false;
    Vec3 _moveToPos;
    Vec3 _startPos;
    float _time = 0;
};

} // namespace rb
