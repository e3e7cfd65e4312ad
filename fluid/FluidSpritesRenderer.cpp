#include "fluid/FluidSpritesRenderer.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"

#include <algorithm>
#include <memory>

namespace rb {

void FluidSpritesRenderer::Start() {
    if (!fluid.Get() && !Fluid::AllEnabled.empty()) fluid = Fluid::AllEnabled.front();
    MeshRenderer* meshRenderer = GetComponent<MeshRenderer>();
    const Fluid* world = fluid.Get();
    if (!meshRenderer || !world) return;
    renderer = meshRenderer;
    // As many quads as the arrays hold: a shape file may raise the capacity past them.
    quads = world->ParticleSlots();
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::vector<Vec3>(size_t(quads) * 4));
    mesh->SetColors(std::vector<Color>(size_t(quads) * 4, Color::White()));
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    uvs.reserve(size_t(quads) * 4);
    indices.reserve(size_t(quads) * 6);
    for (uint32_t q = 0; q < uint32_t(quads); ++q) {
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        uint32_t v = q * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    mesh->SetUvs(std::move(uvs));
    mesh->SetIndices(std::move(indices));
    meshRenderer->SetMesh(std::move(mesh));
}

void FluidSpritesRenderer::LateUpdate() {
    MeshRenderer* meshRenderer = renderer.Get();
    const Fluid* world = fluid.Get();
    if (!meshRenderer || !world || !meshRenderer->mesh || colors.empty()) return;
    Mesh& mesh = *meshRenderer->mesh;
    std::vector<Vec3>& positions = mesh.EditPositions();
    std::vector<Color>& tints = mesh.EditColors();
    Vec3 origin = GetTransform().Position();
    int live = std::min(world->particlesCount, quads);
    const float r = kParticleRadius;
    for (int i = 0; i < quads; ++i) {
        Vec3* v = &positions[size_t(i) * 4];
        if (i >= live) {
            v[0] = v[1] = v[2] = v[3] = Vec3{};
            continue;
        }
        fgVector2 p = world->particles()[i].pos;
        float x = p.x - origin.x, y = p.y - origin.y;
        v[0] = {x - r, y - r, 0};
        v[1] = {x - r, y + r, 0};
        v[2] = {x + r, y + r, 0};
        v[3] = {x + r, y - r, 0};
        std::fill_n(&tints[size_t(i) * 4], 4, colors[size_t(i) % colors.size()]);
    }
    mesh.SetBounds(Bounds{{0, 0, 0}, {4000, 4000, 1}});
}

} // namespace rb
