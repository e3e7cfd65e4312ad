#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class BezierSpline;

// Runs along a curve for ever at `speed` shares of its length per second, back and forth with
// PingPong or wrapping from the end to the start without.
class AlwaysMove : public Component {
public:
    Handle<BezierSpline> moveCurve;
    float speed = 0; // share of the curve per second
    bool PingPong = true;

    float Share() const { return _t; }
    // One step of dt seconds along the share, reflecting or wrapping at the ends.
    static float Advance(float t, float& speed, float dt, bool pingPong);

    void Update() override;

private:
    float _t = 0;
};

} // namespace rb
