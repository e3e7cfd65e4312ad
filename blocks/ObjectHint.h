#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

// A hint made of hidden objects: its children (and its own renderer) show once the hint is paid
// for and hide again when the level is won.
class ObjectHint : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetShown(bool shown);

    Subscription showHints, hideHints;
};

} // namespace rb
