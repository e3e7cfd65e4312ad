/*
 * Slides a group of buttons out and back with tweens, and handles the taps on the gear, the
 * vibration switch and the consent button. Only the group's move is remembered in _tween, and
 * while it runs Open and Close do nothing; the gear's turn and the buttons' scaling run beside it.
 */
#include "screens/SettingsButton.h"

#include "core/HapticGate.h"
#include "core/UserProgress.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "engine/vantrel/Vantrel.h"

namespace rb {

void SettingsButton::Awake() {
    // Read before the close below, which writes this position back to the group; every later close
    // returns there too.
    if (Object* group = buttons.Get()) _closelocalPos = group->GetTransform().LocalPosition();
    CloseWithoutAnimation();
}

// A load cancels every tween without its completion, so the move is judged by the tween itself,
// never by a flag its completion would clear.
bool SettingsButton::IsMoving() const { return Tweens::Instance().IsRunning(_tween); }

void SettingsButton::OnSettingsTap() {
    if (_opened)
        Close();
    else
        Open();
}

void SettingsButton::Open() {
    if (_opened || IsMoving()) return;
    // The answer is optional: an unknown one hides the button just as a plain no does.
    if (Object* o = gdpr.Get())
        o->SetActive(Vantrel::Instance().PrivacyConsentApplicable() == std::optional(true));
    if (Object* o = vibroNoMark.Get()) o->SetActive(!UserProgress::Instance().EnableVibrations());
    // Flips as the move starts, so IsOpened tells where the group is heading rather than where it
    // is.
    _opened = true;
    if (Object* group = buttons.Get()) _tween = MoveLocalTo(*group, {0, 0, 0}, 0.3f).SetEase(Ease::OutBack);
    if (Object* gear = settingsButton.Get()) RotateLocalTo(*gear, {0, 0, 90}, 0.25f);
    for (const Handle<Object>& b : all_buttons)
        if (Object* o = b.Get()) ScaleTo(*o, {0.75f, 0.75f, 0.75f}, 0.3f);
}

void SettingsButton::Close() {
    if (!_opened || IsMoving()) return;
    _opened = false;
    if (Object* group = buttons.Get())
        _tween = MoveLocalTo(*group, _closelocalPos, 0.5f).SetEase(Ease::InBack);
    // The gear and the buttons wait 0.25 s and then take 0.25 s, ending together with the group's
    // 0.5 s slide.
    if (Object* gear = settingsButton.Get()) RotateLocalTo(*gear, {0, 0, 0}, 0.25f).SetDelay(0.25f);
    for (const Handle<Object>& b : all_buttons)
        if (Object* o = b.Get()) ScaleTo(*o, {0, 0, 0}, 0.25f).SetDelay(0.25f);
}

void SettingsButton::CancelTweens() {
    Tweens& tweens = Tweens::Instance();
    tweens.Cancel(_tween);
    _tween = {};
    // The tweens of the gear and the buttons have no stored id, so they are cancelled by target.
    // One left running would overwrite the pose that CloseWithoutAnimation sets next.
    for (const Handle<Object>& o : {buttons, settingsButton})
        if (Object* target = o.Get()) tweens.CancelTarget(TweenTarget(*target));
    for (const Handle<Object>& b : all_buttons)
        if (Object* o = b.Get()) tweens.CancelTarget(TweenTarget(*o));
}

void SettingsButton::CloseWithoutAnimation() {
    CancelTweens();
    if (Object* group = buttons.Get()) group->GetTransform().SetLocalPosition(_closelocalPos);
    if (Object* gear = settingsButton.Get()) gear->GetTransform().SetLocalEulerAngles({0, 0, 0});
    for (const Handle<Object>& b : all_buttons)
        if (Object* o = b.Get()) o->GetTransform().SetLocalScale({0, 0, 0});
    _opened = false;
}

void SettingsButton::OnVibroTap() {
    UserProgress& store = UserProgress::Instance();
    const bool on = !store.EnableVibrations();
    store.SetEnableVibrations(on);
    // The mark stands for vibration being off, so it shows the opposite of the flag.
    if (Object* o = vibroNoMark.Get()) o->SetActive(!on);
    store.SaveToDisk();
    if (on) HapticGate::Haptic(HapticType::LightImpact);
}

void SettingsButton::OnGDPRTap() { Vantrel::Instance().RevokeConsent(); }

void SettingsButton::SetColor(const Color& c) {
    if (Object* gear = settingsButton.Get())
        for (Image* image : gear->GetComponentsInChildren<Image>(true))
            image->color = c;
}

} // namespace rb
