#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class Rope2D;

// Marks a text that hangs on a rope; it does nothing itself.
class RopeText : public Component {
public:
    Handle<Rope2D> _rope;
};

} // namespace rb
