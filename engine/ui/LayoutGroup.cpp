#include "engine/ui/LayoutGroup.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace rb {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    Object& object = GetObject();
    for (int i = 0; i < object.ChildCount(); ++i) {
        Object* child = object.GetChild(i);
        if (!child->IsActiveSelf() || child->IsBeingDestroyed()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

} // namespace rb
