#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

class Toggle;

// A settings panel with the vibration switch; while it is open, level objects take no touches.
class SettingsPanel : public Component {
public:
    Handle<Toggle> vibroToggle;

    void Show();
    void Hide();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription toggled;
};

} // namespace rb
