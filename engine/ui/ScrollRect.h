#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace rb {

class RectTransform;

// A view that the finger drags its content around in. content is moved by its anchoredPosition
// inside viewport (this object's rectangle when unset; give it a RectMask2D to clip).
//   Unrestricted  the content goes wherever it is dragged.
//   Elastic       past an edge the drag is damped and the content springs back (elasticity: seconds).
//   Clamped       the content never leaves the edges.
// With inertia the content coasts after release, its speed scaled by decelerationRate each second.
// Drag events go to every handler on this object, so a component beside it sees the same BeginDrag
// and EndDrag as the view.
class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;

    bool IsDragging() const { return dragging; }
    // Canvas units per second.
    Vec2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }

    void LateUpdate() override;
    void OnDisable() override;

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEventData& data) override;

private:
    RectTransform* Viewport() const;
    // The content's rectangle in the viewport's space, grown to the view's size when smaller.
    Rect ContentBounds(const RectTransform& view, const RectTransform& body) const;
    // How far the content must move to sit inside the rules after moving it by delta.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);

    bool dragging = false;
    Vec2 pointerStart;
    Vec2 contentStart;
    Vec2 velocity;
    Vec2 previousPosition;
};

} // namespace rb
