#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

// A level's replay button, offered after a win when the remote record turns replay buttons on: a
// paid rewarded advert restarts the level without the failed event. Bind the clicker on its object
// to OnClick.
class ReplayButton : public Component {
public:
    void OnClick();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription completed;
};

} // namespace rb
