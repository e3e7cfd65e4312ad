#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Quat.h"
#include "engine/scene/Component.h"

namespace rb {

// Glides at start to the target's x and y over `time`, holding its start rotation (FixRotation).
class MoveToTarget : public Component {
public:
    Handle<Object> target;
    float time = 10; // seconds
    bool FixRotation = true;

    // Cancels every tween of the object.
    void Stop();

    void Start() override;
    void Update() override;

private:
    Quat _rot;
};

} // namespace rb
