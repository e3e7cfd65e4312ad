#pragma once

namespace rb {

// The haptic patterns phones offer.
enum class HapticEffect { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

} // namespace rb
