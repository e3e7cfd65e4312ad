/*
 * Polls the object's own collider for overlaps on a timer and keeps the latest answer for
 * IsCompleted.
 */
#include "blocks/NoRigidBodiesInArea.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace rb {

void NoRigidBodiesInArea::Start() { _collider = GetObject().GetComponent<Collider2D>(); }

void NoRigidBodiesInArea::Update() {
    _time += Time::DeltaTime();
    if (_time >= checkInterval) {
        // Subtracting keeps the overshoot: with an interval of 1, a time of 1.02 leaves 0.02 for
        // the next round.
        _time -= checkInterval;
        _completed = Check();
    }
}

bool NoRigidBodiesInArea::Check() {
    _result.clear();
    Collider2D* own = _collider.Get();
    // Without its own collider the area counts as not empty.
    if (!own) return false;
    _result = own->OverlapCollider(_filter);
    bool empty = true;
    for (Collider2D* other : _result)
        if (other->AttachedRigidbody()) empty = false;
    _result.clear();
    return empty;
}

} // namespace rb
