#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace rb {

class FluidLineRenderer;

// Turns the scene's fluid line overlay on for a level, in the level's colour, and off with it.
class FluidLineRendererSettings : public Component {
public:
    Color color = Color::Black();

    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<FluidLineRenderer> _renderer;
};

} // namespace rb
