#include "screens/SettingsPanel.h"

#include "blocks/TouchableManager3D.h"
#include "core/UserProgress.h"
#include "engine/scene/Object.h"
#include "screens/Toggle.h"

namespace rb {

void SettingsPanel::Start() {
    if (Toggle* toggle = vibroToggle.Get())
        toggle->SetIsSelected(UserProgress::Instance().EnableVibrations());
}

void SettingsPanel::OnEnable() {
    Toggle* toggle = vibroToggle.Get();
    if (!toggle) return;
    toggled = toggle->OnToggleEvent.Subscribe([](bool on) {
        UserProgress& store = UserProgress::Instance();
        store.SetEnableVibrations(on);
        store.SaveToDisk();
    });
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
