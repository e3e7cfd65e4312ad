#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Marks a level without a hint: the HUD hides its hint button and offers the skip at once.
class NoHintMarker : public Component {
public:
    void Start() override;
};

} // namespace rb
