#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenId.h"

#include <vector>

namespace rb {

// The fold-out settings gear of the level HUD (used when categories are off): the vibration switch
// and the privacy-consent button slide out from under it.
class SettingsButton : public Component {
public:
    Handle<Object> settingsButton; // the gear that turns
    Handle<Object> buttons;        // the group that slides out
    Handle<Object> gdpr;
    Handle<Object> vibroNoMark;
    std::vector<Handle<Object>> all_buttons; // scaled in and out

    // The gear: close when open, else open.
    void OnSettingsTap();
    // Both are ignored while the group is moving.
    void Open();
    void Close();
    // Closed at once, whatever was moving.
    void CloseWithoutAnimation();
    void OnVibroTap();
    void OnGDPRTap();
    // Recolours every picture below the gear; presses return to the new colour.
    void SetColor(const Color& c);

    bool IsOpened() const { return _opened; }
    bool IsMoving() const;

    void Awake() override;

private:
    void CancelTweens();

    bool _opened = false;
    Vec3 _closelocalPos;
    TweenId _tween;
};

} // namespace rb
