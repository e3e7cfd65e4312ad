#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

class Toggle3D;

// Holds the 3D vibration switch: it shows the stored flag and stores every change.
class SettingsUI : public Component {
public:
    Handle<Toggle3D> vibroToggle;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription toggled;
};

} // namespace rb
