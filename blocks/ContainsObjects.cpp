/*
 * Polls on a countdown and caches the answer, so IsCompleted can lag behind the objects by up to a
 * check interval.
 */
#include "blocks/ContainsObjects.h"

#include "engine/input/Input.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace rb {

void ContainsObjects::Start() { _collider = GetObject().GetComponent<Collider2D>(); }

void ContainsObjects::Update() {
    _checkTime -= Time::DeltaTime();
    // The countdown keeps falling during a hold, so an overdue check runs in the first Update
    // after release.
    if (_checkTime > 0 || Input::IsPointerHeld()) return;
    _checkTime = 1;
    // An empty list never counts as contained.
    _contains = !objects.empty();
    for (const auto& handle : objects) {
        PolygonCollider2D* polygon = handle.Get();
        if (!polygon || !Contains(*polygon)) {
            _contains = false;
            break;
        }
    }
}

bool ContainsObjects::Contains(const PolygonCollider2D& polygon) const {
    Collider2D* own = _collider.Get();
    if (!own) return false;
    const Transform& t = polygon.GetTransform();
    // Tests only the vertices of path 0, not the edges between them.
    for (Vec2 local : polygon.GetPath(0))
        if (!own->OverlapPoint(t.TransformPoint({local.x, local.y, 0}).XY())) return false;
    return true;
}

} // namespace rb
