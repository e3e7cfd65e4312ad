#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vec4.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class Fluid;
class Material;

// The liquid surface for small worlds: a plane over the main camera's view whose material gets
// every live particle's position as the vector array "_Points" (x, y, 0, 0) and the live count as
// "_ParticlesCount", and draws the field itself.
class FluidRenderer : public Component {
public:
    Handle<Fluid> fluid;
    Color fluidColor = Color::White(); // kept, not read
    std::vector<Vec4> points;          // one per particle slot
    int particlesCount = 0;

    // The renderer's own material, taken at start; null without a renderer.
    Material* GetMaterial() const { return material; }

    void Start() override;
    void Update() override;

private:
    Material* material = nullptr; // owned by the renderer
};

} // namespace rb
