#include "engine/ui/CanvasGroup.h"

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <vector>

namespace rb {

namespace {
// The enabled groups. Buttons ask every frame, and groups are few: looking through them costs less
// than walking each button's ancestors.
std::vector<Handle<Component>>& EnabledGroups() {
    static std::vector<Handle<Component>> groups;
    return groups;
}

bool IsAtOrAbove(const Object& candidate, const Object& object) {
    for (const Object* o = &object; o; o = o->Parent())
        if (o == &candidate) return true;
    return false;
}
} // namespace

void CanvasGroup::OnEnable() { EnabledGroups().emplace_back(this); }

void CanvasGroup::OnDisable() {
    std::erase_if(EnabledGroups(), [this](const Handle<Component>& h) { return !h || h.Get() == this; });
}

bool CanvasGroup::IsInteractableAt(const Object& object) {
    for (const Handle<Component>& h : EnabledGroups()) {
        const auto* group = static_cast<const CanvasGroup*>(h.Get());
        if (group && group->IsActiveAndEnabled() && !group->interactable &&
            IsAtOrAbove(group->GetObject(), object))
            return false;
    }
    return true;
}

} // namespace rb
