/*
 * Counts, remembers and logs haptic requests in process-wide state that Play writes and the
 * readers return.
 */
#include "engine/platform/Haptics.h"

#include "engine/log/Log.h"

namespace rb {

namespace {
int playedCount = 0;
// Also the value read before anything has played; a PlayedCount of 0 tells that case apart.
HapticEffect lastPlayed = HapticEffect::Selection;
} // namespace

void Haptics::Play(HapticEffect effect) {
    ++playedCount;
    lastPlayed = effect;
    Log::Info("haptic: {}", Name(effect));
}

int Haptics::PlayedCount() { return playedCount; }
HapticEffect Haptics::LastPlayed() { return lastPlayed; }

const char* Haptics::Name(HapticEffect effect) {
    switch (effect) {
    case HapticEffect::Selection:
        return "selection";
    case HapticEffect::Success:
        return "success";
    case HapticEffect::Warning:
        return "warning";
    case HapticEffect::Failure:
        return "failure";
    case HapticEffect::LightImpact:
        return "light impact";
    case HapticEffect::MediumImpact:
        return "medium impact";
    case HapticEffect::HeavyImpact:
        return "heavy impact";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown";
}

} // namespace rb
