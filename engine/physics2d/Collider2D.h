#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vec2.h"
#include "engine/physics2d/ColliderShapes2D.h"
#include "engine/physics2d/QueryFilter2D.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace rb {

class Rigidbody2D;
namespace detail {
struct ColliderState;
}

// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object
// or its parents; without one it is static and reports no attached body. Queries read the exact
// geometry in world units, with the current transforms.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    // Local units, before the object's transform.
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);
    float Friction() const { return friction; }
    void SetFriction(float value);
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);

    Rigidbody2D* AttachedRigidbody() const;
    // World axis-aligned box of the geometry; zero size at the object when it has none.
    Bounds GetBounds() const;
    // Whether the point is inside or on the border.
    bool OverlapPoint(Vec2 point) const;
    // The nearest point of the collider (over all its shapes) to point; point itself when inside.
    Vec2 ClosestPoint(Vec2 point) const;
    // Every other collider overlapping this one (exact shapes), in enable order.
    std::vector<Collider2D*> OverlapCollider(QueryFilter2D filter = {}) const;

    // The geometry in local units with the offset applied.
    virtual void BuildShapes(ColliderShapes2D& shapes) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The physics world's record, none while not in the world. For engine/physics2d only.
    detail::ColliderState* PhysicsState() const { return state.get(); }

protected:
    // A shape setting changed: the fixtures are rebuilt before the next step or query.
    void MarkShapeChanged();

private:
    friend class Physics2D;
    friend void RegisterPhysics2DComponents();

    bool isTrigger = false;
    Vec2 offset;
    float friction = 0.4f;
    float bounciness = 0;
    std::unique_ptr<detail::ColliderState> state;
};

} // namespace rb
