#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Keeps the object turned about z only, between two angles. The angle is read in [0, 360), so an
// object a little below 0 reads as nearly 360 and is held at the top of the range.
class ConstrainRotation : public Component {
public:
    float minAngle = 0;
    float maxAngle = 90;

    void Update() override;
};

} // namespace rb
