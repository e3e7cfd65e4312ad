#pragma once

#include "engine/scene/Component.h"

namespace rb {

// A level-authoring guide: hides the sprite on its object at its first frame.
class HeroAvatar : public Component {
public:
    void Start() override;
};

} // namespace rb
