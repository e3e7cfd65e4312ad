#pragma once

#include "blocks/OneFingerTurn.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

class Camera;

// Turns rotateObject (and the level's fluid) about its own position as one finger circles the
// screen centre, with optional inertia after the release; or, with use2FingerGesture, follows the
// twist of two fingers instead.
class UserControl_RotateObject : public Component {
public:
    Handle<Object> rotateObject;
    bool use2FingerGesture = false;
    bool enableInertia = false;
    float _rotGestureWidth = 50; // pixels: the least finger spread that starts a twist
    float _rotAngleMinimum = 1;  // degrees: the least twist applied
    // Every one-finger and inertia turn, summed (degrees); level scripts read it.
    float CumulativeRotation = 0;

    // The controller that woke last; level scripts retarget its rotateObject.
    static UserControl_RotateObject* Current() { return current.Get(); }

    void Awake() override { current = this; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp();
    void Turn(float degrees);
    void UpdateTwist();

    OneFingerTurn _drag; // its start is the drag start, world units
    Handle<Camera> _mainCamera;
    Vec2 _centerOfScreen;
    bool _inertiaMoveInProgress = false;
    float _inertiaRotationSpeed = 0; // degrees per frame
    float _lastRotationDeltaAngle = 0;
    bool _rotating = false;
    Vec2 _startVector; // pixels
    float _startRotationAngle = 0;
    Subscription down, move, up;
    static inline Handle<UserControl_RotateObject> current;
};

} // namespace rb
