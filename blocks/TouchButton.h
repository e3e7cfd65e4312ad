#pragma once

#include "engine/scene/Component.h"

namespace rb {

// A button on the touch router (the level and HUD buttons). Drag controllers leave the receivers
// of buttons out of what they may pick up.
class TouchButton : public Component {};

} // namespace rb
