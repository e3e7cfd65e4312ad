/*
 * Finds the clip for an object by walking from it up to the root and intersecting the world bounds
 * of the enabled masks on the way.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace rb {

// When the result is false, clip has not been written.
bool RectMask2D::ClipRectAt(const Object& object, Rect& clip) {
    bool clipped = false;
    for (const Object* o = &object; o; o = o->Parent()) {
        const auto* mask = o->GetComponent<RectMask2D>();
        const auto* rect = o->GetComponent<RectTransform>();
        if (!mask || !rect || !mask->IsActiveAndEnabled()) continue;
        Rect r = rect->WorldRect();
        if (!clipped) {
            clip = r;
            clipped = true;
            continue;
        }
        float minX = std::max(clip.x, r.x), minY = std::max(clip.y, r.y);
        float maxX = std::min(clip.x + clip.width, r.x + r.width);
        float maxY = std::min(clip.y + clip.height, r.y + r.height);
        // Masks that do not overlap give size zero, never negative: x spans 0..10 and 20..30 give
        // minX 20, maxX 10 and width 0.
        clip = {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
    }
    return clipped;
}

} // namespace rb
