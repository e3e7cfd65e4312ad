#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"
#include "engine/ui/PointerHandler.h"

namespace rb {

class Graphic;

// A clickable control. onClick runs its scene-bound calls, then the listeners added at run time,
// once per click, and only while the button is interactable (its own flag and every canvas group
// above). The target graphic (the graphic on the same object when unset) is tinted by state.
class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    EventList onClick;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    bool IsPressed() const { return pressed; }

    void Update() override;
    void OnDisable() override;

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEventData& data) override;

private:
    Graphic* TargetGraphic() const;
    void ApplyTint();

    bool pressed = false;
};

} // namespace rb
