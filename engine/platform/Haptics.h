#pragma once

#include "engine/platform/HapticEffect.h"

namespace rb {

// The device's haptic feedback. Desktop has none, so each request is only logged.
class Haptics {
  public:
    static void Play(HapticEffect effect);
    // Name of an effect for logs ("light impact").
    static const char* Name(HapticEffect effect);
};

} // namespace rb
