#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Marks a particle system whose start colour takes the tint an effect is played with.
class EffectColor : public Component {};

} // namespace rb
