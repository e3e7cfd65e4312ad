#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

// A level's restart button: it restarts the level as a failure (with the failed analytics event).
// With ShowOnlyOnFail it stays at scale 0 until the level is lost; a win takes it away. Bind the
// clicker on its object (a tappable object or a UI button) to OnClick.
class RestartButton : public Component {
public:
    bool ShowOnlyOnFail = true;

    void OnClick();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription failed, completed;
};

} // namespace rb
