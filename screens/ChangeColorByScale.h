#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace rb {

class SpriteRenderer;

// Colours its sprite by its own scale: a at aValue, b at bValue, blended between.
class ChangeColorByScale : public Component {
public:
    Color a = Color::White();
    Color b = Color::White();
    float aValue = 0;
    float bValue = 1;
    bool scaleX = true; // else the y scale

    // The blend towards b for scale v; equal values make a step at them rather than NaN.
    float Share(float v) const;

    void Start() override;
    void Update() override;

private:
    Handle<SpriteRenderer> _s;
};

} // namespace rb
