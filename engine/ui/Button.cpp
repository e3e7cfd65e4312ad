/*
 * Turns pointer events into a pressed flag and clicks, and shows the state as a tint. Events
 * change the flag and retint at once. Update retints every frame too, so a change to the
 * interactable flag or to a group above shows without any notification.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace rb {

bool Button::IsInteractable() const { return interactable && CanvasGroup::IsInteractableAt(GetObject()); }

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    if (!IsInteractable())
        graphic->SetTint(disabledColor);
    else
        graphic->SetTint(pressed ? pressedColor : normalColor);
}

void Button::Update() { ApplyTint(); }

void Button::OnDisable() {
    pressed = false;
    // White multiplies to no change, so the graphic shows its own colour while the button is
    // disabled.
    if (Graphic* graphic = TargetGraphic()) graphic->SetTint(Color::White());
}

bool Button::HandlesPointerEvent(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click;
}

void Button::OnPointerEvent(PointerEventKind kind, const PointerEventData&) {
    switch (kind) {
    case PointerEventKind::Down:
        // A press while not interactable leaves the flag false, so pressedColor does not appear if
        // the button becomes interactable before the release.
        pressed = IsInteractable();
        break;
    case PointerEventKind::Up:
        pressed = false;
        break;
    case PointerEventKind::Click:
        if (IsInteractable()) onClick.Invoke();
        break;
    default:
        break;
    }
    ApplyTint();
}

} // namespace rb
