#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

#include <optional>

namespace rb {

class Camera;
class Renderer;

// The full-screen quad the liquid surface is drawn on: every frame it covers the main camera's
// view (a unit quad scaled to the view) and hands its shader the liquid colour as "_FluidColor".
class FluidQuad : public Component {
public:
    Handle<Camera> _mainCamera;
    Color color = Color::Black(); // the liquid colour

    void Awake() override;
    void LateUpdate() override;

private:
    MaterialPropertyBlock _props;
    Handle<Renderer> _renderer;
    std::optional<Color> written; // what the renderer holds, so a steady colour is not copied again
};

} // namespace rb
