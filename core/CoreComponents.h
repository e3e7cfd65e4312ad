#pragma once

namespace rb {

// Registers the game core's component kinds for scene files.
void RegisterCoreComponents();

} // namespace rb
