/*
 * Turns pointer events into repeated steps of the controlled object. A press on the pad picks a
 * button and starts Repeat, which calls Press at once and then by elapsed time. Moving off the
 * button, lifting the pointer or disabling the component goes through Release, which stops the
 * routine. The methods share _currentPressedButton, which is empty when nothing is held.
 */
#include "physics/helpers/Joystick.h"

#include "core/Game.h"
#include "core/QVLExtension.h"
#include "core/Utils.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace rb {

void Joystick::Start() {
    _joystick = GetComponent<SpriteRenderer>();
    _buttons.clear();
    for (const Handle<SpriteRenderer>& button : {left, right, up, down})
        if (SpriteRenderer* b = button.Get()) _buttons.push_back(b);
}

void Joystick::OnEnable() {
    pointerDown = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { OnPointerDown(p); });
    pointerMove = Game::PointerMoveWorldPos.Subscribe([this](Vec3 p) { OnPointerMove(p); });
    pointerUp = Game::PointerUpWorldPos.Subscribe([this](Vec3) { Release(); });
}

// The pointer may still be down here, so Release ends the repeat and clears the tint without
// waiting for a pointer-up.
void Joystick::OnDisable() {
    pointerDown = {};
    pointerMove = {};
    pointerUp = {};
    Release();
}

// Gives the button nearest the point within kButtonReach, or null when the point lies outside the
// pad's bounds, however close a button is.
SpriteRenderer* Joystick::ButtonAt(const Vec3& point) const {
    const SpriteRenderer* pad = _joystick.Get();
    if (!pad || !QVLExtension::ContainsPoint2D(pad->GetBounds(), point)) return nullptr;
    return Utils::FindClosestFromList2D(_buttons, point, kButtonReach);
}

void Joystick::OnPointerDown(const Vec3& point) {
    const SpriteRenderer* pad = _joystick.Get();
    _processTouch = pad && QVLExtension::ContainsPoint2D(pad->GetBounds(), point);
    if (!_processTouch) return;
    // Stored before the routine starts, because Press reads the held button from here.
    _currentPressedButton = ButtonAt(point);
    if (_currentPressedButton) StartRoutine(Repeat());
}

void Joystick::OnPointerMove(const Vec3& point) {
    if (!_currentPressedButton) return;
    // Sliding off the button, or onto another one, lets go; it does not press the other.
    if (ButtonAt(point) != _currentPressedButton.Get()) Release();
}

// Also called with no button held; then there is no tint to clear.
void Joystick::Release() {
    StopAllRoutines();
    if (SpriteRenderer* button = _currentPressedButton.Get()) button->color = Color::White();
    _currentPressedButton = {};
}

void Joystick::Press() {
    SpriteRenderer* button = _currentPressedButton.Get();
    if (!button) return;
    button->color = _pressColor;
    Vec2 direction = button == left.Get()    ? Vec2{-1, 0}
                     : button == right.Get() ? Vec2{1, 0}
                     : button == up.Get()    ? Vec2{0, 1}
                                             : Vec2{0, -1};
    if (Object* target = controlObject.Get()) {
        Vec3 p = target->GetTransform().Position();
        target->GetTransform().SetPosition(
            {p.x + direction.x * controlStep, p.y + direction.y * controlStep, p.z});
    }
}

Routine Joystick::Repeat() {
    // The wait carries its remainder, so a held button presses about 50 times a second whatever
    // the frame rate allows.
    float owed = 0;
    Press();
    while (true) {
        co_await NextFrame();
        owed += Time::DeltaTime();
        // A long frame catches up: 0.05 seconds owed gives two presses and carries 0.01 over.
        for (; owed >= kRepeatSeconds; owed -= kRepeatSeconds)
            Press();
    }
}

} // namespace rb
