#pragma once

#include "engine/math/Color.h"
#include "engine/text/TextAlignment.h"

#include <limits>

namespace rb {

// How a TextLayout lays out and draws its text. Lengths are font units: pixels at the font size.
struct TextSettings {
    static constexpr int kAllCharacters = std::numeric_limits<int>::max();

    float fontSize = 36;
    TextAlignment alignment = TextAlignment::TopLeft;
    // Baseline-to-baseline distance as a multiple of the font's line height; the last line keeps
    // its natural height, so a single line is as tall whatever the spacing.
    float lineSpacing = 1;
    // Lines longer than this break at the last space, or before the overflowing character when the
    // line has no space. 0 or less: lines break only at '\n'.
    float wrapWidth = 0;
    Color color = Color::White();
    // "<size=N>...</size>" (N in font units, nestable) sets the size of what it encloses. Tags are
    // neither drawn nor counted; a malformed or unmatched tag is plain text.
    bool richText = true;
    // How many laid-out UTF-16 units (tags not counted) may be drawn; the rest keep their place in
    // the layout but get no vertices. A surrogate pair is drawn only when both its units are allowed.
    int maxVisibleCharacters = kAllCharacters;
};

} // namespace rb
