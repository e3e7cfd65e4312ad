/*
 * Builds a child zone once in Awake and forwards three kinds of pointer event from it to the
 * button's object, so the button's own handlers need not know of the zone.
 */
#include "screens/UIButtonHitZone.h"

#include "engine/scene/Object.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace rb {

void UIButtonHitZone::Awake() {
    Object* zone = GetObject().CreateChild("Button Hit Zone");
    RectTransform& rect = RectTransform::Of(*zone);
    // The size is read only here, so changing width or height after Awake does not resize the
    // zone.
    rect.SetSizeDelta({width, height});
    rect.SetLocalPosition({0, 0, 0});
    zone->GetTransform().SetLocalScale({1, 1, 1});
    zone->AddComponent<EmptyGraphic>();
    EventTrigger* trigger = zone->AddComponent<EventTrigger>();
    // The callbacks hold a handle, so an event that arrives after the button is destroyed does
    // nothing.
    Handle<Object> button = GetObject().GetHandle();
    for (PointerEventKind kind : {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click})
        trigger->AddEntry(kind, [button, kind](const PointerEventData& data) {
            if (Object* target = button.Get()) Ui::SendUp(target, kind, data);
        });
}

} // namespace rb
