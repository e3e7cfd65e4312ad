#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class Camera;
class FluidGPU;

// An overlay on its camera that draws a compute-shader fluid after the camera has rendered: a
// flat-coloured diamond per particle.
class FluidGPULineRenderer : public Component {
public:
    Handle<FluidGPU> fluid;
    Color particlesColor = Color::Black();
    Color connectionsColor = Color::Black(); // kept; the overlay draws no connections
    float particleRadius = 1;                // pixels from the centre to a corner
    bool DrawParticles = true;
    bool DrawConnections = true; // kept; the overlay draws no connections

    void Start() override;

private:
    void Draw(Camera& camera);

    std::vector<Vec3> _particlesViewportPositions; // the fluid's capacity, made at the first draw
    Handle<Camera> _thisCamera;
    Subscription _afterRender;
};

} // namespace rb
