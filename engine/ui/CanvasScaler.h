#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace rb {

// Scales its canvas so a layout authored at referenceResolution fits the screen. matchWidthOrHeight
// blends in log space between fitting the width (0) and the height (1).
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFactor(int screenWidth, int screenHeight) const;
};

} // namespace rb
