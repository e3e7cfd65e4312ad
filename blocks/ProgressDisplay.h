#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Shows a 0-to-1 progress that level scripts and timers write directly.
class ProgressDisplay : public Component {
public:
    float progress = 0;
    bool inverseProgress = false; // shows 1 - progress
};

} // namespace rb
