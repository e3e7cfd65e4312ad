#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

// Spins about its own axes for ever.
class AlwaysRotate : public Component {
public:
    Vec3 rotationSpeed; // degrees per second about x, y, z

    void Update() override;
};

} // namespace rb
