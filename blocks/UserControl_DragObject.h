#pragma once

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace rb {

class Collider2D;

// Drags one assigned object by the finger's displacement. A grab counts within dragRadius of the
// object (or of its 2D collider with useColliderShape); a 2D collider on the controller's own
// object, when it has one, is the area the object must stay in.
class UserControl_DragObject : public Component {
public:
    // Controller and the world pointer position.
    Event<UserControl_DragObject&, Vec3> DragBegin, DragEnd;
    EventList OnDragBegin, OnDragEnd;
    Handle<Object> dragObject; // level scripts may swap it at any time
    bool constrainX = false;
    bool constrainY = false;
    bool TouchInProgress = false;
    bool useColliderShape = false;
    int dragRadius = 1000; // world units

    void OnEnable() override;
    void OnDisable() override;

private:
    void PointerDown(const Vec3& p);
    void PointerMove(const Vec3& p);
    void PointerUp(const Vec3& p);
    // The drag object's 2D collider, looked up again when the object changed.
    Collider2D* DragObjectCollider();

    Handle<Collider2D> _dragObjectCollider;
    Handle<Object> _colliderObject;
    Handle<Collider2D> _allowedDragObjectArea;
    Vec3 startTouchPos;
    Vec3 dragObjectStartTochPos;
    Subscription down, move, up;
};

} // namespace rb
