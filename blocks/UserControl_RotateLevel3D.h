#pragma once

#include "blocks/OneFingerTurn.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

class Camera;

// Turns rotateObject (and the fluid in the level) about its own position as the finger circles the
// screen centre.
class UserControl_RotateLevel3D : public Component {
public:
    Handle<Object> rotateObject;

    // The controller that woke last.
    static UserControl_RotateLevel3D* Current() { return current.Get(); }

    void Awake() override { current = this; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);

    OneFingerTurn _drag; // its start is the drag start, world units
    Handle<Camera> _mainCamera;
    Vec2 _centerOfScreen;
    Subscription down, move;
    static inline Handle<UserControl_RotateLevel3D> current;
};

} // namespace rb
