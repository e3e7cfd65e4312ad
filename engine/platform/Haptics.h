#pragma once

#include "engine/platform/HapticEffect.h"

namespace rb {

// The device's haptic feedback. Desktop has none, so each request is only logged.
class Haptics {
public:
    static void Play(HapticEffect effect);
    // What has been played since start-up, for tests and the log.
    static int PlayedCount();
    static HapticEffect LastPlayed();
    // Name of an effect for logs ("light impact").
    static const char* Name(HapticEffect effect);
};

} // namespace rb
