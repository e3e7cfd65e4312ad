#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Does nothing; kept so the scenes that carry it still load.
class ChangeColor : public Component {};

} // namespace rb
