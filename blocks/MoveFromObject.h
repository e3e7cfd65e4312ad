#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

#include <vector>

namespace rb {

// Flees whenever moveFrom comes within startMoveRadius: on to the place of its next sprite (the
// sprites below it mark the places), or to a random spot when it has one sprite only.
class MoveFromObject : public Component {
public:
    float startMoveRadius = 100;
    float timeToMove = 2; // seconds
    Handle<Object> moveFrom;
    Ease easing = Ease::Linear;

    bool IsMoving() const { return _moveInProgress; }
    void MoveToNextState();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<Vec3> _states;
    int _currenState = 0;
    TweenId _tween;
    bool _moveInProgress = false;
};

} // namespace rb
