#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

#include <string>

namespace rb {

class TextRenderer;

// A speech balloon: its text renderer, popped in and typed by a timeline clip or an animator.
class TextBaloon : public Component {
public:
    Handle<TextRenderer> txt;

    // The pop-in scale for a share s of the pop time: about s at first, wobbling around 1, exactly
    // 1 at s = 1.
    static float PopScale(float s);
    // Shows the first floor(share * length) units of text (share clamped to 0..1).
    void ShowText(std::u16string_view text, float share);
};

} // namespace rb
