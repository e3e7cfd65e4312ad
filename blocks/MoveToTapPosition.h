#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

// The object jumps to every pointer down, keeping its z.
class MoveToTapPosition : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription down;
};

} // namespace rb
