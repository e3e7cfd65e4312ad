#pragma once

#include "core/FXType.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

// Plays an effect at its position when the level is lost (Num, the default, plays none).
class OnFailEffect : public Component {
public:
    FXType type = FXType::Num;

    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription levelFailed;
};

} // namespace rb
