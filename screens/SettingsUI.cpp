/*
 * Shows the stored vibration flag on a 3D toggle at start and listens for changes only while
 * enabled.
 */
#include "screens/SettingsUI.h"

#include "screens/Toggle3D.h"
#include "screens/VibrationSwitch.h"

namespace rb {

void SettingsUI::Start() {
    if (Toggle3D* toggle = vibroToggle.Get()) ShowStoredVibration(*toggle);
}

void SettingsUI::OnEnable() {
    if (Toggle3D* toggle = vibroToggle.Get()) toggled = StoreVibrationOnToggle(*toggle);
}

void SettingsUI::OnDisable() { toggled.Reset(); }

} // namespace rb
