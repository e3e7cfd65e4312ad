#pragma once

#include "core/HapticType.h"

namespace rb {

// Every haptic request of the game goes through here: dropped while the player has switched
// vibration off (read from the store at every call, so a switch change takes effect at once).
struct HapticGate {
    static void Haptic(HapticType type);
};

} // namespace rb
