#pragma once

namespace rb {

// Makes the fluid world and its sources, constraints and goals available to scene files.
void RegisterFluidComponents();

} // namespace rb
