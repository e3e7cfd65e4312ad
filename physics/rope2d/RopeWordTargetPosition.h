#pragma once

#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

namespace rb {

// A goal box that a rope's riding object of the same index must reach; its sprite only marks the
// box in the editor and is switched off at start.
class RopeWordTargetPosition : public Component {
public:
    // The box holds the position's x and y (z is taken as the box's own).
    bool Contains(const Vec3& position) const;

    void Start() override;

private:
    Bounds _bounds;
};

} // namespace rb
