#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class Renderer;

// Scales a target by a one-finger drag away from or toward its centre, or (use2Fingers) by a
// two-finger pinch. Axes can be frozen, kept equal, and are clamped per axis.
class UserControl_ScaleObject : public Component {
public:
    bool use2Fingers = false;
    Handle<Object> targetObject;
    float sensivity = 1;    // factor on the finger's displacement in one-finger mode
    float touchPadding = 1; // factor on the target's bounds size for the grab test
    bool freezeXScale = false;
    bool freezeYScale = false;
    bool uniformScale = false;
    Vec3 minScale{-100, -100, -100};
    Vec3 maxScale{100, 100, 100};
    float touchRadius = 20; // grab radius around the target's position

    // The local scale for axis factors (fx, fy) against the scale at the grab.
    Vec3 ScaleFor(float fx, float fy) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnDown(const Vec3& p);
    void OnMove(const Vec3& p);
    void UpdatePinch();
    Transform* Target() const;

    Handle<Renderer> _targetRenderer;
    bool _scaleTouch = false;
    Vec3 _startTouchPos;
    Vec3 _startScale{1, 1, 1};
    bool _scaling = false;
    float _startTouchDist = 0; // pixels
    Subscription down, move;
};

} // namespace rb
