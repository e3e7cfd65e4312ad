#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class Collider2D;
class Renderer;

// A tap on the object (inside its renderer's bounds and, when it has 2D colliders, inside one of
// them) hides it with an explosion.
class DestroyOnTap : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDown(const Vec3& p);

    Handle<Renderer> _renderer;
    std::vector<Handle<Collider2D>> _colliders;
    Subscription down;
};

} // namespace rb
