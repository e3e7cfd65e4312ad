#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Deactivates its object at start (a designer sees it in the scene; the player does not).
class HideOnStart : public Component {
public:
    void Start() override;
};

} // namespace rb
