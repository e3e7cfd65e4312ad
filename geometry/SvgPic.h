#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Marks the root of an imported picture; its children are the picture's parts.
class SvgPic : public Component {};

} // namespace rb
