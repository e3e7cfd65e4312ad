#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

// Hidden from the start, shown when the level is lost: its sprite fades in (FadeIn) or the object
// grows from nothing to its scene scale.
class ShowOnFail : public Component {
public:
    float showTime = 0;  // seconds
    float showDelay = 0; // seconds
    Vec3 scale{1, 1, 1}; // its scene scale, taken at start
    bool FadeIn = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();

    Color _fadeInColor = Color::White();
    Subscription levelFailed;
};

} // namespace rb
