#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class Collider2D;

// Holds the object inside a 2D area: outside it, the object moves to the area's nearest point.
class KeepInArea : public Component {
public:
    Handle<Collider2D> area;

    void LateUpdate() override;
};

} // namespace rb
