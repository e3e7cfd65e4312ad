#pragma once

namespace rb {

// Registers the level texts, masks and looks, balloons and subtitles, image effects, the small
// widgets and the colour components for scene files.
void RegisterLevelTextAndLookComponents();

} // namespace rb
