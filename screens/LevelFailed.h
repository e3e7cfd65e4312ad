#pragma once

#include "engine/scene/Component.h"

namespace rb {

// A level-failed screen whose retry restarts the level.
class LevelFailed : public Component {
public:
    void Show();
    void OnRetry();
    void Hide();
};

} // namespace rb
