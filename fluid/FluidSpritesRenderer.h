#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class Fluid;
class MeshRenderer;

// Draws one fluid as a square per particle through its object's mesh renderer: one quad per
// particle slot, the quads past the live count collapsed to nothing. Particle i takes colour
// i mod the palette's length.
class FluidSpritesRenderer : public Component {
public:
    static constexpr float kParticleRadius = 2; // half the side of a square, world units

    Handle<Fluid> fluid; // the first enabled world when not set
    std::vector<Color> colors{Color::White()};
    int spritesInAtlas = 1;

    void Start() override;
    void LateUpdate() override;

private:
    Handle<MeshRenderer> renderer;
    int quads = 0;
};

} // namespace rb
