#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

// Holds the object within a radius of where it started.
class KeepInRadius : public Component {
public:
    float radius = 0;

    void Start() override;
    void Update() override;

private:
    Vec3 _initialPos;
};

} // namespace rb
