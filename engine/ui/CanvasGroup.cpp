#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

namespace {
template <class Fn> void ForEachGroup(const Object& object, Fn fn) {
    // Runs for every graphic and button each frame: walk the components without collecting them.
    for (const Object* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->IsActiveAndEnabled())
                fn(*group);
}
} // namespace

float CanvasGroup::AlphaAt(const Object& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::IsInteractableAt(const Object& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Object& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

} // namespace rb
