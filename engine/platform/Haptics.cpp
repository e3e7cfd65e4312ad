#include "engine/platform/Haptics.h"

#include "engine/log/Log.h"

namespace rb {

void Haptics::Play(HapticEffect effect) { Log::Info("haptic: {}", Name(effect)); }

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
    return "unknown";
}

} // namespace rb
