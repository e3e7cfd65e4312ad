/*
 * Gathers the child rectangles that a layout places and the rectangle it places them in, both
 * worked out afresh on each call.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace rb {

const std::vector<RectTransform*>& LayoutGroup::LaidOutChildren() const {
    // The member buffer is refilled, so two lists cannot be held at once.
    std::vector<RectTransform*>& children = laidOut;
    children.clear();
    Object& object = GetObject();
    for (int i = 0; i < object.ChildCount(); ++i) {
        Object* child = object.GetChild(i);
        if (!child->IsActiveSelf() || child->IsBeingDestroyed()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

Rect LayoutGroup::OwnRect() const {
    const auto* rect = GetComponent<RectTransform>();
    // An object without a RectTransform yields a default Rect.
    return rect ? rect->GetRect() : Rect{};
}

} // namespace rb
