#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class Rope2D;

// A wheel that winds a rope: turning its object changes the rope's rest-length factor.
class ChangeRopeLenBySelfRotation : public Component {
public:
    Handle<Rope2D> rope;
    float degreeToLenK = 0.01f;
    bool Inverse = false;
    float minLenK = 0;

    void Start() override;
    void Update() override;

private:
    float _lastAngel = 0;
};

} // namespace rb
