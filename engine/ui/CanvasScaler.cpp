/*
 * Turns a screen size into one scale factor by mixing the width and height ratios as logarithms.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace rb {

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) const {
    // Keeps the divisions and logarithms below on positive numbers.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(screenWidth / referenceResolution.x);
    float logHeight = std::log2(screenHeight / referenceResolution.y);
    // With reference 800 by 600, screen 1600 by 600 and match 0.5, the logs 1 and 0 mix to 0.5,
    // giving about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace rb
