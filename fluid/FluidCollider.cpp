/*
 * Finds the polygon collider once, in Awake, and keeps a handle.
 */
#include "fluid/FluidCollider.h"

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/scene/Object.h"

namespace rb {

void FluidCollider::Awake() { polygon = GetComponent<PolygonCollider2D>(); }

} // namespace rb
