#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace rb {

class Object;

// A stream of water drawn as a sprite pivoted at its top: it starts to flow, stretching its height,
// once its trigger comes near the stream's start.
class WaterLine : public Component {
public:
    Handle<Object> trigger;
    float duration = 1; // of the stretch
    Ease easing = Ease::Linear;
    float triggerRadius = 10;
    bool started = false;

    void Update() override;
};

} // namespace rb
