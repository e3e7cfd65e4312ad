/*
 * Converts the particles' world positions to viewport coordinates after its camera has rendered,
 * then draws them as quads in immediate mode.
 */
#include "fluid/FluidGPULineRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Immediate.h"
#include "engine/scene/Object.h"
#include "fluid/FluidGPU.h"

#include <algorithm>

namespace rb {

void FluidGPULineRenderer::Start() {
    Camera* camera = GetComponent<Camera>();
    _thisCamera = camera;
    if (!camera) return;
    // The subscription is made once in Start and not dropped on disable, so the handler checks the
    // component's state on each call.
    _afterRender = camera->AfterRender().Subscribe([this](Camera& c) {
        if (IsActiveAndEnabled()) Draw(c);
    });
}

void FluidGPULineRenderer::Draw(Camera& camera) {
    const FluidGPU* gpu = fluid.Get();
    if (!gpu) return;
    // The buffer only grows, so later draws reuse it without allocating.
    if (_particlesViewportPositions.size() < gpu->particles.size())
        _particlesViewportPositions.resize(gpu->particles.size());
    const int count = std::min(gpu->particlesCount, int(gpu->particles.size()));
    for (int i = 0; i < count; ++i) {
        fgVector2 p = gpu->particles[size_t(i)].pos;
        Vec3 v = camera.WorldToViewportPoint({p.x, p.y, 0});
        _particlesViewportPositions[size_t(i)] = {v.x, v.y, 0};
    }
    if (!DrawParticles) return;
    // Viewport coordinates run from 0 to 1, so pixels are divided by each side separately to keep
    // the diamond even. A radius of 1 on 200 pixels is 0.005.
    const float rx = particleRadius / float(std::max(camera.PixelWidth(), 1));
    const float ry = particleRadius / float(std::max(camera.PixelHeight(), 1));
    Immediate::PushMatrix();
    Immediate::LoadOrtho();
    Immediate::Begin(ImmediateMode::Quads);
    Immediate::Color(particlesColor);
    for (int i = 0; i < count; ++i) {
        const Vec3 c = _particlesViewportPositions[size_t(i)];
        Immediate::Vertex({c.x - rx, c.y, 0});
        Immediate::Vertex({c.x, c.y + ry, 0});
        Immediate::Vertex({c.x + rx, c.y, 0});
        Immediate::Vertex({c.x, c.y - ry, 0});
    }
    Immediate::End();
    Immediate::PopMatrix();
}

} // namespace rb
