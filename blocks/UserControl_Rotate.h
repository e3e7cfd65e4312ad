#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

// Tilts rotateObject about x and y by a finger dragged near the controller: scaleK degrees per
// world unit, x by the vertical travel and y by the horizontal one.
class UserControl_Rotate : public Component {
public:
    Handle<Object> rotateObject;
    bool ChangeX = true;
    bool ChangeY = true;
    float scaleK = 1;          // degrees per world unit
    float processRadius = 100; // a grab must start this close to the controller

    void OnEnable() override;
    void OnDisable() override;

private:
    void PointerDown(const Vec3& p);
    void PointerMove(const Vec3& p);

    Vec3 _startTouchPos;
    Vec3 _eulerAngles;
    bool _processTouch = false;
    Subscription down, move;
};

} // namespace rb
