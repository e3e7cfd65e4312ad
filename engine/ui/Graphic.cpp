/*
 * The default hit test leaves the decision to the object's rectangle, and reports a miss when
 * there is none.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace rb {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vec2 screen) const {
    const RectTransform* rect = GetRectTransform();
    return rect && rect->ContainsScreenPoint(screen);
}

} // namespace rb
