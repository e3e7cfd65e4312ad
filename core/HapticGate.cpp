/*
 * Passes a haptic request on to the engine when vibration is enabled and its number is in range.
 */
#include "core/HapticGate.h"

#include "core/UserProgress.h"
#include "engine/platform/Haptics.h"

namespace rb {

void HapticGate::Haptic(HapticType type) {
    if (!UserProgress::Instance().EnableVibrations()) return;
    int value = static_cast<int>(type);
    if (value < 0 || value > static_cast<int>(HapticType::HeavyImpact)) return; // None and anything above
    // The cast relies on both enums sharing their numbers up to HeavyImpact.
    Haptics::Play(static_cast<HapticEffect>(value));
}

} // namespace rb
