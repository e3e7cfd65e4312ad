#pragma once

namespace rb {

// The hub, the input reader, the arbiter, the boot loader, localisation and the stand-in HUD.
void RegisterGameFlowComponents();

} // namespace rb
