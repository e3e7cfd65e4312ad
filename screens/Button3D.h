#pragma once

#include "blocks/TouchButton.h"
#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/scene/EventList.h"

namespace rb {

class Touchable3D;

// A button on the game's own touch router (a sprite or mesh in the world, not a UI element): it
// takes the press colour while touched, clicks when the finger lifts on it and deselects when the
// finger slides off; optionally it repeats OnSelect while held. Needs a Touchable3D beside it.
class Button3D : public TouchButton {
public:
    EventList OnClick;
    EventList OnSelect;            // the press, and every auto-repeat
    EventList OnDeSelect;          // the finger left the button
    Color normalColor{0, 0, 0, 0}; // taken from the sprite at enable when there is one
    Color pressColor{0, 0, 0, 0};
    bool AllowAutoRepeatOnSelect = false;
    float AutoRepeatOnSelectInteval = 0.1f; // seconds

    // The sprite's colour, or "_LightTint" of a mesh renderer's property block.
    void ApplyColor(const Color& color);
    // Activates the object and fades it in to normalColor's alpha over `duration` seconds.
    void ShowWithAnimation(float duration);
    bool IsSelected() const { return _selected; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Subscription began, cancelled, ended;
    bool _selected = false;
    float _selectedTime = 0;
};

} // namespace rb
