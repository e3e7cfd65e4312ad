#pragma once

namespace rb {

// Registers the drawing, painting and picture components for scene files.
void RegisterDrawingComponents();

} // namespace rb
