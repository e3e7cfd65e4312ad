#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace rb {

// Slides along x to targetX, at start (AutoStart) or when asked.
class MoveHorizontallyToTarget : public Component {
public:
    float targetX = 0;
    float duration = 0; // seconds
    Ease easing = Ease::Linear;
    bool AutoStart = false;

    void MoveToTarget();
    // Back to the start position over `time` seconds, then on to the target.
    void MoveFromStart(float time);
    void Stop();

    void Start() override;

private:
    Vec3 _startPos;
};

} // namespace rb
