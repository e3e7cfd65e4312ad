#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Widens a UI button's touch area: an invisible child zone of width x height around the button
// passes its pointer down, up and click on to the button.
class UIButtonHitZone : public Component {
public:
    float width = 0;
    float height = 0;

    void Awake() override;
};

} // namespace rb
