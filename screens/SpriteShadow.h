#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

// A ground shadow under its moving parent: it follows the parent sideways, stays on the ground,
// and shrinks from full size at fullScaleY to nothing at noScaleY as the parent rises.
class SpriteShadow : public Component {
public:
    float fullScaleY = 0; // parent heights at and below this give the full shadow
    float noScaleY = 100; // at and above this, none

    // The size factor for a parent at height y: 1 full, 0 none, straight between.
    float SizeFactor(float y) const;

    void Start() override;
    void Update() override;

private:
    Vec3 _scale{1, 1, 1};
    Vec3 _position;
};

} // namespace rb
