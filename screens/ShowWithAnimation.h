#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace rb {

// Pops its object in from nothing to scaleTo whenever it is enabled.
class ShowWithAnimation : public Component {
public:
    float showTime = 0.5f; // 0 or less: 0.01
    float showDelay = 0;
    Vec3 scaleTo{1, 1, 1};
    Ease easing = Ease::Linear;

    void OnEnable() override;
};

} // namespace rb
