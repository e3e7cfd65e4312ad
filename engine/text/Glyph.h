#pragma once

#include <cstdint>

namespace rb {

// A rasterised glyph. Metrics are in pixels at `rasterSize`, y up from the baseline; scale them by
// size / rasterSize for any other size.
struct Glyph {
    float advance = 0;  // pen advance
    float bearingX = 0; // bitmap left edge from the pen
    float bearingY = 0; // bitmap top edge above the baseline
    int width = 0;      // bitmap size in texels; 0 for blank glyphs (space)
    int height = 0;
    int atlasX = 0; // bitmap top-left in the atlas
    int atlasY = 0;
    int rasterSize = 0;
    int fontIndex = 0;            // position of the drawing font in the fallback chain
    std::uint32_t glyphIndex = 0; // within that font
    bool isMissing = false;       // no font had the character: this is the first font's missing-glyph box

    bool HasBitmap() const { return width > 0 && height > 0; }
};

} // namespace rb
