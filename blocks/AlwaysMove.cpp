/*
 * Advances a share along the curve by frame time and moves the object to that point, when the
 * curve yields one.
 */
#include "blocks/AlwaysMove.h"

#include "engine/anim/BezierSpline.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace rb {

float AlwaysMove::Advance(float t, float& speed, float dt, bool pingPong) {
    t += speed * dt;
    if (t > 1) {
        t -= 1;
        if (pingPong) {
            speed = -speed;
            // A step to 1.1 becomes 0.1 above, then 0.9 here, with the speed reversed.
            t = 1 - t;
        }
    }
    if (t < 0) {
        if (pingPong) {
            t = -t;
            speed = -speed;
        } else {
            t += 1;
        }
    }
    return t;
}

void AlwaysMove::Update() {
    _t = Advance(_t, speed, Time::DeltaTime(), PingPong);
    Vec3 point;
    if (BezierSpline* curve = moveCurve.Get(); curve && curve->TryGetPointAt(_t, point))
        GetTransform().SetPosition(point);
}

} // namespace rb
