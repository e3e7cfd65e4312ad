#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Marks an object as a found mark for level scripts; it does nothing itself.
class FoundMark : public Component {};

} // namespace rb
