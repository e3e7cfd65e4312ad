#pragma once

namespace rb {

// Registers the HUD, the menu screens and their widgets for scene files.
void RegisterScreensComponents();

} // namespace rb
