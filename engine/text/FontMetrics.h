#pragma once

namespace rb {

// Vertical metrics of a font at one size, in pixels at that size.
struct FontMetrics {
    float ascender = 0;   // top of the tallest glyphs above the baseline
    float descender = 0;  // bottom of the deepest glyphs below the baseline (positive)
    float lineHeight = 0; // baseline to baseline
};

} // namespace rb
