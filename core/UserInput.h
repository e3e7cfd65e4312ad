#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class Camera;

// The main scene's input reader: follows the first finger that touches while none is followed,
// ignores the others until every finger has lifted, and raises the hub's pointer events for it.
// Moves are smoothed: each one goes 0.3 of the way toward the finger.
class UserInput : public Component {
public:
    // The main camera's world point for a screen point.
    Vec3 PositionFromMousePos(const Vec3& mousePos) const;

    // Mouse feeds for an editor; here the window turns the mouse into a finger, so they do nothing.
    void OnPointerDown() {}
    void OnPointerMove() {}
    void OnPointerUp() {}

    void Start() override;
    void Update() override;

private:
    Handle<Camera> _mainCamera;
    Vec3 _lastProcessedMousePos{-1000, -1000, 0};
    bool _finger_tracked = false;
    int _fingerId = 0;
};

} // namespace rb
