#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace rb {

// At its first frame, scales the object's world position about the origin from the reference
// view (320 x 568) to the main camera's actual view.
class AdaptToScreen : public Component {
public:
    Vec2 referenceWorldSize{320, 568};
    float rate = 1; // kept for scenes; nothing reads it

    void Start() override;
};

} // namespace rb
