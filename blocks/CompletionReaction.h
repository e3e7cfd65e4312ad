#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

// Base of the components that react to the level's win animation: they listen while enabled, so
// one disabled (or on an inactive object) when the animation starts does nothing.
class CompletionReaction : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnLevelCompleted() = 0;

private:
    Subscription levelCompleted;
};

} // namespace rb
