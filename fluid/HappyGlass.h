#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace rb {

class FluidTargetArea;
class SpriteRenderer;

// A glass with a face: sad while its target area is not filled, happy and tinted once it is.
class HappyGlass : public Component {
public:
    Handle<SpriteRenderer> face;
    Handle<SpriteRenderer> happy;
    Handle<SpriteRenderer> sad;
    Color happyFaceColor = Color::White();

    void Start() override;
    void Update() override;

private:
    void Show(bool completed);
    Handle<FluidTargetArea> _targetArea;
};

} // namespace rb
