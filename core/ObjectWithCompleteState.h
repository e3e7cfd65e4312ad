#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Base of every completion condition: one question, asked by the level's arbiter every frame.
class ObjectWithCompleteState : public Component {
public:
    virtual bool IsCompleted() const { return false; }
};

} // namespace rb
