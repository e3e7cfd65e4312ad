#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace rb {

// The first swipe of each touch turns the fluid's gravity along the swipe's main axis.
class UserControl_ChangeGravity : public Component {
public:
    // The axis direction a swipe of d pixels gives: (±1, 0) or (0, ±1), a tie going vertical.
    static Vec2 SwipeDirection(Vec2 d);
    // The direction last set, (0, 0) before the first swipe.
    Vec2 LastDirection() const { return _lastDirection; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMove(Vec2 s);

    Vec2 _touchStartPos;
    bool _ignoreTouch = false;
    Vec2 _lastDirection;
    Subscription down, move;
};

} // namespace rb
