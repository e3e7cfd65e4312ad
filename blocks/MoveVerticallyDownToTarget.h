#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace rb {

// Slides along y to targetY, at start (AutoStart) or when asked.
class MoveVerticallyDownToTarget : public Component {
public:
    float targetY = 0;
    float duration = 0; // seconds
    Ease easing = Ease::Linear;
    bool AutoStart = false;

    void MoveToTarget();

    void Start() override;
};

} // namespace rb
