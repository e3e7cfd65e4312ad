#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

// A hand pulsing over a spot to tap, until the level is won.
class TapTutorial : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription levelCompleted;
};

} // namespace rb
