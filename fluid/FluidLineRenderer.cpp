/*
 * Draws each enabled fluid as flat squares and lines in screen space, at the end of its camera's
 * rendering. Start subscribes the callback; on every call Draw sets up a unit-square projection
 * and, fluid by fluid, has ToViewport fill one shared position array that DrawSquares and
 * DrawLines then read. That array holds a single fluid at a time, so the conversion has to come
 * right before that fluid's drawing, and the returned count tells which entries belong to it.
 */
#include "fluid/FluidLineRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Immediate.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Object.h"
#include "fluid/Fluid.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
constexpr float kTwoPi = 6.28318530717959f;
constexpr int kDepthBits = 24;
} // namespace

void FluidLineRenderer::Start() {
    Camera* camera = GetComponent<Camera>();
    _camera = camera;
    // Leaves before the subscription, so without a camera nothing is drawn.
    if (!camera) return;
    if (renderToQuadMaterial) {
        _fluidTexture = RenderTexture::Create(camera->PixelWidth(), camera->PixelHeight(), kDepthBits);
        camera->targetTexture = _fluidTexture;
        camera->GetObject().SetActive(true);
        renderToQuadMaterial->SetMainTexture(_fluidTexture);
    }
    int n = std::max(particleCirclePointsCount, 0);
    _dotPoints.clear();
    for (int k = 0; k < n; ++k) {
        float a = kTwoPi * float(k) / float(n);
        _dotPoints.push_back({std::sin(a), std::cos(a), 0});
    }
    // The subscription outlives a disable, so the enabled state is tested on every call;
    // FluidLineRendererSettings switches the overlay through that state.
    _afterRender = camera->AfterRender().Subscribe([this](Camera& c) {
        if (IsActiveAndEnabled()) Draw(c);
    });
}

void FluidLineRenderer::Draw(Camera& camera) {
    // Turns pixels into fractions of the view per axis, which keeps the squares square: a radius
    // of 4 at 800 by 600 gives 0.005 and about 0.0067. The floor of 1 avoids a division by zero.
    float rx = particleRadius / float(std::max(camera.PixelWidth(), 1));
    float ry = particleRadius / float(std::max(camera.PixelHeight(), 1));
    Immediate::PushMatrix();
    Immediate::LoadOrtho();
    for (const Fluid* fluid : Fluid::AllEnabled) {
        int count = ToViewport(*fluid, camera);
        if (DrawParticles) DrawSquares(*fluid, count, false, rx, ry);
        if (DrawNeighboursParticles) DrawSquares(*fluid, count, true, rx, ry);
        if (DrawConnections) DrawLines(*fluid, count);
    }
    Immediate::PopMatrix();
}

int FluidLineRenderer::ToViewport(const Fluid& fluid, const Camera& camera) {
    int count = std::min(fluid.particlesCount, fluid.ParticleSlots());
    if (count > kMaxParticles) {
        // One flag serves all fluids, so a renderer warns at most once.
        if (!_warnedOfOverflow)
            Log::Warning("fluid lines: a fluid of {} particles, only the first {} are drawn", count,
                         kMaxParticles);
        _warnedOfOverflow = true;
        count = kMaxParticles;
    }
    for (int i = 0; i < count; ++i) {
        fgVector2 p = fluid.particles()[i].pos;
        Vec3 v = camera.WorldToViewportPoint({p.x, p.y, 0});
        _particlesViewportPositions[size_t(i)] = {v.x, v.y, 0};
    }
    return count;
}

void FluidLineRenderer::DrawSquares(const Fluid& fluid, int count, bool atMidpoints, float rx,
                                    float ry) const {
    Immediate::Begin(ImmediateMode::Quads, material.get(), material ? material->MainTexture() : nullptr, 0);
    Immediate::Color(particlesColor);
    auto square = [&](Vec3 c) {
        Immediate::TexCoord({0, 0});
        Immediate::Vertex({c.x - rx, c.y - ry, 0});
        Immediate::TexCoord({0, 1});
        Immediate::Vertex({c.x - rx, c.y + ry, 0});
        Immediate::TexCoord({1, 1});
        Immediate::Vertex({c.x + rx, c.y + ry, 0});
        Immediate::TexCoord({1, 0});
        Immediate::Vertex({c.x + rx, c.y - ry, 0});
    };
    if (!atMidpoints) {
        for (int i = 0; i < count; ++i)
            square(_particlesViewportPositions[size_t(i)]);
    } else {
        for (int i = 0; i < fluid.pairsCount; ++i) {
            const FluidPair& pair = fluid.allPairs()[i];
            // Indices at or past count have no position for this fluid: with 1200 particles cut to
            // 1000, the pair (3, 1005) is skipped.
            if (pair.i1 >= count || pair.i2 >= count) continue;
            square((_particlesViewportPositions[pair.i1] + _particlesViewportPositions[pair.i2]) * 0.5f);
        }
    }
    Immediate::End();
}

void FluidLineRenderer::DrawLines(const Fluid& fluid, int count) const {
    Immediate::Begin(ImmediateMode::Lines, material.get(), material ? material->MainTexture() : nullptr, 0);
    Immediate::Color(connectionsColor);
    // Both ends sample the texture's centre, so a line has one even shade.
    Immediate::TexCoord({0.5f, 0.5f});
    for (int i = 0; i < fluid.pairsCount; ++i) {
        const FluidPair& pair = fluid.allPairs()[i];
        if (pair.i1 >= count || pair.i2 >= count) continue;
        Immediate::Vertex(_particlesViewportPositions[pair.i1]);
        Immediate::Vertex(_particlesViewportPositions[pair.i2]);
    }
    Immediate::End();
}

} // namespace rb
