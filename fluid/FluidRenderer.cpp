/*
 * Sizes a plane to the main camera's view once, then copies live particle positions into the
 * material's properties on each update. Start must run first: it takes the material and fixes the
 * array length that Update clamps to.
 */
#include "fluid/FluidRenderer.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"

#include <algorithm>

namespace rb {

void FluidRenderer::Start() {
    if (const Camera* camera = Camera::Main()) {
        // A 10 by 10 plane lying in x and z.
        const float s = camera->orthographicSize;
        const float aspect =
            float(std::max(1, Input::ScreenWidth())) / float(std::max(1, Input::ScreenHeight()));
        // With an orthographic size of 5 and a 1600 by 800 screen, the scale is 2 in x and 1 in z,
        // so the plane is 20 by 10.
        GetTransform().SetLocalScale({2 * s * aspect / 10, 1, 2 * s / 10});
    }
    if (Renderer* renderer = GetComponent<Renderer>()) material = &renderer->MaterialInstance();
    const Fluid* world = fluid.Get();
    points.assign(world ? size_t(world->ParticleSlots()) : 0, Vec4{});
    if (material) material->Properties().SetInt("_ParticlesCount", 0);
}

void FluidRenderer::Update() {
    const Fluid* world = fluid.Get();
    if (!world || !material) return;
    particlesCount = std::clamp(world->particlesCount, 0, int(points.size()));
    const FluidParticle* particles = world->particles();
    for (int i = 0; i < particlesCount; ++i)
        points[size_t(i)] = {particles[i].pos.x, particles[i].pos.y, 0, 0};
    MaterialPropertyBlock& properties = material->Properties();
    // The whole array is sent, with old positions past the live ones, so the count must go with
    // it.
    properties.SetVectorArray("_Points", points);
    properties.SetInt("_ParticlesCount", particlesCount);
}

} // namespace rb
