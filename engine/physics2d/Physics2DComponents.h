#pragma once

namespace rb {

// Registers the 2D physics component kinds and their fields for scene files.
void RegisterPhysics2DComponents();

} // namespace rb
