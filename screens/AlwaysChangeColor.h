#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace rb {

// Ping-pongs its sprite between two colours while enabled.
class AlwaysChangeColor : public Component {
public:
    Color a = Color::White();
    Color b = Color::White();
    float interval = 1; // seconds per leg
    Ease easing = Ease::Linear;

    void OnEnable() override;
    void OnDisable() override;

private:
    TweenId tweenDescr;
};

} // namespace rb
