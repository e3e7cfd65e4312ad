#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>
#include <vector>

namespace rb {

class Camera;
class Fluid;
class Material;
class RenderTexture;

// An overlay on its camera that draws every enabled fluid after the camera has rendered: a small
// textured square per particle and per neighbour pair's midpoint, and a line per pair. It can draw
// into a screen-size texture shown through a quad instead of onto the screen.
class FluidLineRenderer : public Component {
public:
    // Viewport positions are kept for this many particles of a fluid; the rest are not drawn.
    static constexpr int kMaxParticles = 1000;

    Color particlesColor = Color::Clear();
    Color connectionsColor = Color::Clear();
    float particleRadius = 1; // half a square's side, pixels
    int particleCirclePointsCount = 10;
    bool DrawParticles = true;
    bool DrawConnections = true;
    bool DrawNeighboursParticles = true;
    std::shared_ptr<Material> material; // drawn with its pass 0 and main texture
    // When set, the camera draws into a screen-size texture that becomes this material's main texture.
    std::shared_ptr<Material> renderToQuadMaterial;

    const std::shared_ptr<RenderTexture>& FluidTexture() const { return _fluidTexture; }

    void Start() override;

private:
    void Draw(Camera& camera);
    // Fills the viewport positions of the fluid's first particles; returns how many.
    int ToViewport(const Fluid& fluid, const Camera& camera);
    void DrawSquares(const Fluid& fluid, int count, bool atMidpoints, float rx, float ry) const;
    void DrawLines(const Fluid& fluid, int count) const;

    std::array<Vec3, kMaxParticles> _particlesViewportPositions{};
    Handle<Camera> _camera;
    std::vector<Vec3> _dotPoints; // the unit circle, kept for looks that want round dots
    std::shared_ptr<RenderTexture> _fluidTexture;
    Subscription _afterRender;
    bool _warnedOfOverflow = false;
};

} // namespace rb
