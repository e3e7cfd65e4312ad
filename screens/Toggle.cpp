/*
 * Keeps a selected flag and its animation in step; SetIsSelected raises no event, while OnToggle
 * raises one after storing the new state, so listeners already read the new value.
 */
#include "screens/Toggle.h"

#include "engine/anim/Animator.h"

namespace rb {

void Toggle::SetIsSelected(bool value) {
    _selected = value;
    if (Animator* animator = GetComponent<Animator>()) animator->PlayAtEnd(value ? onState : offState);
}

void Toggle::OnToggle() {
    _selected = !_selected;
    if (Animator* animator = GetComponent<Animator>()) animator->Play(_selected ? onState : offState);
    OnToggleEvent.Raise(_selected);
}

} // namespace rb
