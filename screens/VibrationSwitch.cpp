/*
 * Copies the stored vibration flag to a toggle and, in the other direction, stores each toggle
 * event and saves to disk at once.
 */
#include "screens/VibrationSwitch.h"

#include "core/UserProgress.h"
#include "screens/Toggle.h"

namespace rb {

void ShowStoredVibration(Toggle& toggle) {
    toggle.SetIsSelected(UserProgress::Instance().EnableVibrations());
}

Subscription StoreVibrationOnToggle(Toggle& toggle) {
    return toggle.OnToggleEvent.Subscribe([](bool on) {
        UserProgress& store = UserProgress::Instance();
        store.SetEnableVibrations(on);
        store.SaveToDisk();
    });
}

} // namespace rb
