/*
 * Opens and closes a settings panel, switching the touch router off and on with it, and ties a
 * toggle to the stored vibration flag.
 */
#include "screens/SettingsPanel.h"

#include "blocks/TouchableManager3D.h"
#include "engine/scene/Object.h"
#include "screens/Toggle.h"
#include "screens/VibrationSwitch.h"

namespace rb {

void SettingsPanel::Start() {
    if (Toggle* toggle = vibroToggle.Get()) ShowStoredVibration(*toggle);
}

void SettingsPanel::OnEnable() {
    // The subscription is held from enable to disable, so a hidden panel stores nothing.
    if (Toggle* toggle = vibroToggle.Get()) toggled = StoreVibrationOnToggle(*toggle);
}

void SettingsPanel::OnDisable() { toggled.Reset(); }

void SettingsPanel::Show() {
    if (GetObject().IsActiveSelf()) return;
    if (TouchableManager3D* router = TouchableManager3D::Instance()) router->SetEnabled(false);
    GetObject().SetActive(true);
}

void SettingsPanel::Hide() {
    if (TouchableManager3D* router = TouchableManager3D::Instance()) router->SetEnabled(true);
    GetObject().SetActive(false);
}

} // namespace rb
