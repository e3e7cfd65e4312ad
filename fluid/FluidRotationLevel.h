#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

// Turns its object back upright over a second when the level is completed.
class FluidRotationLevel : public Component {
public:
    static constexpr float kTurnSeconds = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription completed;
};

} // namespace rb
