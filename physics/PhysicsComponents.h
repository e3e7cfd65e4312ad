#pragma once

namespace rb {

// Makes the ropes, flocks and physics helpers available to scene files.
void RegisterPhysicsComponents();

} // namespace rb
