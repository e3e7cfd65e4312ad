#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class Object;

// Eases its object toward a target's position plus an offset, every frame. The step does not
// depend on the frame rate: after 1 / sharpness seconds about 63 % of the gap is closed. Without a
// target (or once it is destroyed) it stands still.
class SmoothFollow : public Component {
public:
    Handle<Object> target;
    Vec3 offset;
    float sharpness = 5; // per second; 0 stands still

    void LateUpdate() override;
};

} // namespace rb
