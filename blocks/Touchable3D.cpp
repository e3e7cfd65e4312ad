/*
 * Relays routed touches to its listeners and finds the point of its 2D shapes nearest to a touch.
 * The touch methods set state before they raise their event, so listeners already see the new
 * value. GetTestPoint searches the list that Start and the two Add methods fill, and neither of
 * those looks for duplicates.
 */
#include "blocks/Touchable3D.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace rb {

void Touchable3D::Start() {
    _renderer = GetObject().GetComponent<Renderer>();
    if (Collider2D* collider = GetObject().GetComponent<Collider2D>()) AddTouchCollider2D(collider);
}

void Touchable3D::TouchBegan(const Vec3& point) {
    state = 1;
    OnTouchBegan.Raise(*this, point);
}

void Touchable3D::TouchMove(const Vec3& point) {
    state = 1;
    OnTouchMove.Raise(*this, point);
}

void Touchable3D::TouchCancel(const Vec3& point) {
    state = 0;
    OnTouchCancel.Raise(*this, point);
}

void Touchable3D::TouchEnd(const Vec3& point) {
    state = 0;
    OnTouchEnd.Raise(*this, point);
}

void Touchable3D::SetEnableTouch(bool value) {
    SetEnabled(value);
    if (Collider3D* collider = GetObject().GetComponent<Collider3D>()) collider->SetEnabled(value);
}

Vec3 Touchable3D::GetTestPoint(const Vec3& point) const {
    bool found = false;
    float best = 0;
    Vec2 bestPoint;
    for (const Handle<Collider2D>& handle : _touchableColliders) {
        const Collider2D* collider = handle.Get();
        if (!collider) continue;
        Vec2 closest = collider->ClosestPoint(point.XY());
        // The shape's point is given z 0, so the touch's own z lengthens each distance without
        // changing which shape is nearest.
        float distance = Vec3::Distance(point, {closest.x, closest.y, 0});
        // Strictly less, so of two equally near shapes the one listed first wins.
        if (!found || distance < best) {
            found = true;
            best = distance;
            bestPoint = closest;
        }
    }
    if (!found) return GetTransform().Position();
    return {bestPoint.x, bestPoint.y, 0};
}

void Touchable3D::AddTouchCollider2D(Collider2D* collider) {
    if (collider) _touchableColliders.push_back(collider);
}

void Touchable3D::AddTouchColliderFromTouchable(const Touchable3D& other) {
    // other must not be this same receiver: appending to the vector being walked would invalidate
    // the loop's iterators.
    for (const Handle<Collider2D>& collider : other._touchableColliders)
        _touchableColliders.push_back(collider);
}

} // namespace rb
