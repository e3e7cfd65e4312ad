#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

// Marks a level's background sprite; the HUD reads the sprite renderer's colour on this object.
class BgColors : public Component {
public:
    std::vector<Color> colors; // kept for scenes; nothing reads it

    // Luminance 0.222 r + 0.707 g + 0.071 b below one half.
    static bool IsDark(const Color& color) {
        return 0.222f * color.r + 0.707f * color.g + 0.071f * color.b < 0.5f;
    }
};

} // namespace rb
