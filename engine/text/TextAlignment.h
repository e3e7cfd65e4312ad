#pragma once

namespace rb {

// Where a text sits around its origin. Horizontally each line is placed on its own: left lines
// start at x = 0, centred lines are centred on it, right lines end on it. Vertically the block's
// top, middle or bottom is at y = 0.
enum class TextAlignment {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

} // namespace rb
