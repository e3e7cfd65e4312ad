#pragma once

namespace rb {

// Registers the game-core components (effects, screen fitting, scene records) with their fields.
void RegisterCoreComponents();

} // namespace rb
