#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class Collider2D;
class Renderer;

// A receiver of routed touches. The router hits its 3D collider (layer "Touchable3D"); the drag
// controller measures picks against its 2D colliders. state is 1 while touched or dragged.
class Touchable3D : public Component {
public:
    // The pickable shapes for the drag controller; the object's first 2D collider joins at start.
    std::vector<Handle<Collider2D>> _touchableColliders;
    // Sender and the ray's hit point (world units).
    Event<Touchable3D&, Vec3> OnTouchBegan, OnTouchMove, OnTouchCancel, OnTouchEnd;
    int state = 0;

    void TouchBegan(const Vec3& point);
    void TouchMove(const Vec3& point);
    void TouchCancel(const Vec3& point);
    void TouchEnd(const Vec3& point);

    // The component and its 3D collider are switched together.
    bool EnableTouch() const { return IsEnabled(); }
    void SetEnableTouch(bool value);

    // Where a touch at point is measured to: the nearest point of the nearest pickable shape (z 0),
    // the point itself inside one, or the object's position without shapes.
    Vec3 GetTestPoint(const Vec3& point) const;
    void AddTouchCollider2D(Collider2D* collider);
    // Takes over another receiver's shapes, for pieces joined into one.
    void AddTouchColliderFromTouchable(const Touchable3D& other);
    void FixSpriteShapeController() {}

    void Start() override;

private:
    Handle<Renderer> _renderer;
};

} // namespace rb
