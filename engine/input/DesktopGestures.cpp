#include "engine/input/DesktopGestures.h"

#include "engine/input/Input.h"

namespace rb {

bool DesktopGestures::TwoFingerVector(Vec2& out) {
    // The mouse is a single finger; a second real finger means a real gesture instead.
    if (!Input::IsKeyHeld(Key::LeftCommand) || !Input::IsPointerHeld() || Input::TouchCount() != 1)
        return false;
    const Vec2 centre{Input::ScreenWidth() * 0.5f, Input::ScreenHeight() * 0.5f};
    out = Input::PointerPosition() - centre;
    return true;
}

bool DesktopGestures::WasShakeThisFrame() {
    return Input::IsKeyHeld(Key::LeftCommand) && Input::WasPointerReleasedThisFrame();
}

} // namespace rb
