/*
 * Each LateUpdate replaces the object's x and y with the area's closest point; without an area
 * nothing moves.
 */
#include "physics/helpers/KeepInArea.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Transform.h"

namespace rb {

void KeepInArea::LateUpdate() {
    const Collider2D* a = area.Get();
    if (!a) return;
    Vec3 p = GetTransform().Position();
    Vec2 inside = a->ClosestPoint({p.x, p.y});
    GetTransform().SetPosition({inside.x, inside.y, p.z});
}

} // namespace rb
