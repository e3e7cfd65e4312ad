#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Scenes carry it; it changes nothing.
class AdaptForIphoneX : public Component {};

} // namespace rb
