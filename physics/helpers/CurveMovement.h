#pragma once

#include "engine/anim/Curve.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace rb {

class BezierSpline;

// Runs its object along a Bezier curve over a duration, optionally eased, then raises an event.
class CurveMovement : public Component {
public:
    Handle<BezierSpline> curve;
    float duration = 1; // seconds
    Curve t;            // easing of the share; none runs evenly
    EventList onMoveComplete;

    // Clears the object's trail, then after the delay switches the object on and starts the move.
    void StartMove(float delay);

private:
    Routine Move();
};

} // namespace rb
