#pragma once

namespace rb {

// Registers the level building blocks for scene files.
void RegisterBlockComponents();

} // namespace rb
