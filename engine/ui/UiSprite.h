#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <string>

namespace rb {

// A picture for UI images: a region of a content image. Its border (pixels from each edge) marks the
// part a sliced image keeps unstretched. One sprite pixel is one canvas unit.
struct UiSprite {
    std::string texture; // content path of the image
    Rect uv{0, 0, 1, 1};
    Vec2 size; // pixels
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

} // namespace rb
