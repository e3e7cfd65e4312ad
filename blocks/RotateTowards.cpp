/*
 * Blends the chosen axis with the flat offset to the other object on each update and writes it
 * back normalised.
 */
#include "blocks/RotateTowards.h"

#include "engine/scene/Object.h"

namespace rb {

void RotateTowards::Update() {
    Object* other = direction.Get();
    if (!other) return;
    Transform& t = GetTransform();
    Vec3 d = other->GetTransform().Position() - t.Position();
    d.z = 0;
    if (d.Length() >= radius) return;
    if (inverse) d = -d;
    Vec3 axis = upDirection ? t.Up() : t.Right();
    // The offset keeps its length, so distance affects the turn: axis (1, 0) and d (0, 9) give
    // (0.9, 0.9), 45 degrees at once.
    Vec3 turned = Vec3::Lerp(axis, d, 0.1f);
    if (turned.SqrLength() == 0) return; // no way to point
    turned = turned.Normalized();
    if (upDirection)
        t.SetUp(turned);
    else
        t.SetRight(turned);
}

} // namespace rb
