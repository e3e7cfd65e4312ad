#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

// Turns its up (or right) axis a tenth of the way per frame toward another object within `radius`
// (away from it with `inverse`).
class RotateTowards : public Component {
public:
    Handle<Object> direction;
    bool upDirection = false;
    bool inverse = false;
    float radius = 10000;

    void Update() override;
};

} // namespace rb
