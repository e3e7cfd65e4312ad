#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace rb {

// Starts at a random z angle; ChangeToRandom turns it to another over `time`.
class ChangeRotation : public Component {
public:
    float time = 0; // seconds
    Ease easing = Ease::Linear;

    void ChangeToRandom();

    void Start() override;

private:
    float _currentZ = 0;
    float _targetZ = 0;
    TweenId _tween;
};

} // namespace rb
