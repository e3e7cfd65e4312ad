#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class Collider2D;

// A goal area that a rope's handle of the same index must reach (the drag-ropes level).
class RopeControlPointTargetArea : public Component {
public:
    bool HideSpriteOnStart = false;

    // The area's collider bounds hold (x, y, 0).
    bool Contains(float x, float y) const;

    void Start() override;

private:
    Handle<Collider2D> _collider2D;
};

} // namespace rb
