#pragma once

#include "engine/scene/Component.h"

namespace rb {

// While enabled, the level's painted screen texture keeps what is drawn into it (trails) instead
// of being redrawn each frame. Either switch starts the texture clean.
class AccumulateMaskRender : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace rb
