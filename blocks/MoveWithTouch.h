#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace rb {

// The object sits at the pointer (z 0) from press to release.
class MoveWithTouch : public Component {
public:
    EventList OnTapDown;
    EventList OnTapUp;

    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription down, move, up;
};

} // namespace rb
