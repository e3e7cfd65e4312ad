#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace rb {

class CompleteOnAngle;

// A handle that some drag controller moves: rotateObject turns about z by the angle the handle has
// travelled round it since the start, until an angle condition on rotateObject holds.
class RotateObjectWithDrag : public Component {
public:
    Handle<Object> rotateObject;
    Vec2 startVector; // handle minus object at start

    void Start() override;
    void Update() override;

private:
    float _startAngle = 0;
    Handle<CompleteOnAngle> _completeOnAngle;
};

} // namespace rb
