#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Object.h"

namespace rb {

bool CanvasGroup::IsInteractableAt(const Object& object) {
    // Runs for every button each frame: walk the components without collecting them.
    for (const Object* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group && group->IsActiveAndEnabled() && !group->interactable)
                return false;
    return true;
}

} // namespace rb
