#pragma once

#include "engine/math/Vec3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace rb {

// Pulses between scales a and b for ever: a smooth ping-pong over `interval`, or with a delay a
// jump to b, then a, then b... every `delay` seconds.
class AlwaysScale : public Component {
public:
    Vec3 a;
    Vec3 b;
    float interval = 0; // seconds per leg of the smooth pulse
    float delay = 0;    // seconds between jumps; 0 for the smooth pulse
    Ease easing = Ease::Linear;

    void Start() override;

private:
    Routine Jumps();

    int _counter = 0;
};

} // namespace rb
