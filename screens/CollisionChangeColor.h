#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/physics2d/ContactHandler2D.h"
#include "engine/scene/Component.h"

namespace rb {

class SpriteRenderer;

// Switches its sprite's colour as colliders enter and leave its trigger; overlaps are not
// counted, so any leaving collider restores noCollisionColor.
class CollisionChangeColor : public Component, public ContactHandler2D {
public:
    Color noCollisionColor = Color::Black();
    Color collisionColor = Color::White();

    void Start() override;
    void OnTriggerEnter2D(const Collision2D& trigger) override;
    void OnTriggerExit2D(const Collision2D& trigger) override;

private:
    void SetColor(const Color& c);
    Handle<SpriteRenderer> _sprite;
};

} // namespace rb
