#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Marks where a sprite belongs, for level scripts; it does nothing itself.
class SpriteTargetPos : public Component {};

} // namespace rb
