/*
 * Ties a collider's enabled time to its place in the physics world and passes setting changes on.
 * Geometry and trigger changes only mark the fixtures for a later rebuild.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/detail/Physics2DWorld.h"

#include <box2d/box2d.h>

namespace rb {

// Defined here because the unique_ptr member needs the complete ColliderState, which the header
// only declares.
Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() { Physics2D::Instance().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (state) Physics2D::Instance().RemoveCollider(*this);
}

void Collider2D::MarkShapeChanged() {
    if (!state) return;
    state->shapeDirty = true;
    Physics2D::Instance().world->changed = true;
}

void Collider2D::SetTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    MarkShapeChanged();
}

void Collider2D::SetOffset(Vec2 value) {
    offset = value;
    MarkShapeChanged();
}

void Collider2D::SetFriction(float value) {
    friction = value;
    // Applied straight to the live fixtures, so no rebuild is needed.
    if (state)
        for (b2Fixture* f : state->fixtures)
            f->SetFriction(value);
}

void Collider2D::SetBounciness(float value) {
    bounciness = value;
    if (state)
        for (b2Fixture* f : state->fixtures)
            f->SetRestitution(value);
}

} // namespace rb
