#pragma once

#include "engine/math/Vec3.h"
#include "engine/physics2d/ContactHandler2D.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenId.h"

namespace rb {

// Squashes to scaleTo when hit by something on the "NoSelfCollision" layer and springs back.
class ScaleOnCollision : public Component, public ContactHandler2D {
public:
    Vec3 scaleTo{1, 1, 1};

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    Vec3 _intitialScale{1, 1, 1};
    int _objectsLayer = -1;
    TweenId _lastTween;
};

} // namespace rb
