#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Marks an object level scripts may drag.
class Draggable : public Component {};

} // namespace rb
