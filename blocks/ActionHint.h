#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace rb {

// A hint that is a scene action, run once the hint is paid for.
class ActionHint : public Component {
public:
    EventList OnHint;

    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription showHints;
};

} // namespace rb
