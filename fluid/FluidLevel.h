#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace rb {

// A level's swipe control: the first swipe of each touch turns every fluid's gravity along the
// swipe's main axis.
class FluidLevel : public Component {
public:
    bool _stopTouches = false; // set: every touch is ignored

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMove(Vec2 screen);

    Vec2 _touchStartPos;
    bool _ignoreTouch = false;
    Subscription down, move;
};

} // namespace rb
