#include "screens/Toggle.h"

#include "engine/anim/Animator.h"

namespace rb {

namespace {
constexpr const char* kOn = "turn_on";
constexpr const char* kOff = "turn_off";
} // namespace

void Toggle::SetIsSelected(bool value) {
    _selected = value;
    if (Animator* animator = GetComponent<Animator>()) animator->PlayAtEnd(value ? kOn : kOff);
}

void Toggle::OnToggle() {
    _selected = !_selected;
    if (Animator* animator = GetComponent<Animator>()) animator->Play(_selected ? kOn : kOff);
    OnToggleEvent.Raise(_selected);
}

} // namespace rb
