#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

// Jumps at start to moveTo (its first child when not set).
class MoveAfterStart : public Component {
public:
    Handle<Object> moveTo;

    void Start() override;
};

} // namespace rb
