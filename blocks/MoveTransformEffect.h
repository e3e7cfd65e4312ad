#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace rb {

// A moving effect object whose sprite and trail a script tints at once.
class MoveTransformEffect : public Component {
public:
    void SetColor(const Color& color);
};

} // namespace rb
