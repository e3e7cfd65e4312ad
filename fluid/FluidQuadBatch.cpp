/*
 * Keeps a mesh with a fixed number of quads and rewrites only their corner positions to show fluid
 * particles. The constructor lays down texture coordinates and indices once; the two AddFluid
 * overloads append quads at the cursor through Place and Hide, so several fluids can follow one
 * another until capacity is reached. DrawInto draws the whole mesh whatever the cursor says, so
 * HideRest has to run after the last fluid, or quads of an earlier filling stay visible.
 */
#include "fluid/FluidQuadBatch.h"

#include "engine/math/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Render.h"
#include "fluid/Fluid.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rb {

namespace {

// Live particles the arrays really hold: a shape file may raise the capacity past them.
int LiveParticles(const Fluid& fluid) { return std::clamp(fluid.particlesCount, 0, fluid.ParticleSlots()); }

} // namespace

FluidQuadBatch::FluidQuadBatch(int capacity, int minNeighbours)
    : mesh(std::make_shared<Mesh>()), capacity(std::max(capacity, 0)), minNeighbours(minNeighbours) {
    // Reads the clamped member, not the parameter of the same name, which may be negative and
    // would turn into a huge size.
    const auto n = static_cast<size_t>(this->capacity);
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    uvs.reserve(4 * n);
    indices.reserve(6 * n);
    for (uint32_t k = 0; k < n; ++k) {
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 uses 4, 5, 6 and 4,
        // 6, 7.
        indices.insert(indices.end(), {4 * k, 4 * k + 1, 4 * k + 2, 4 * k, 4 * k + 2, 4 * k + 3});
    }
    mesh->SetPositions(std::vector<Vec3>(4 * n));
    mesh->SetColors(std::vector<Color>(4 * n, Color::White()));
    mesh->SetUvs(std::move(uvs));
    mesh->SetIndices(std::move(indices));
    // Drawn through the renderers' own passes, never culled: the bounds only need to be sane.
    mesh->SetBounds(Bounds{{0, 0, 0}, {1e6f, 1e6f, 1}});
}

// The corner order must match the texture coordinates set in the constructor. Callers check cursor
// against capacity first, as nothing here stops a write past the end.
void FluidQuadBatch::Place(float x, float y, float w, float h) {
    Vec3* v = &mesh->EditPositions()[static_cast<size_t>(cursor) * 4];
    v[0] = {x - w, y - h, 0};
    v[1] = {x - w, y + h, 0};
    v[2] = {x + w, y + h, 0};
    v[3] = {x + w, y - h, 0};
    ++cursor;
}

// Collapses the quad to one point, which covers no pixels but still uses up a slot.
void FluidQuadBatch::Hide() {
    Vec3* v = &mesh->EditPositions()[static_cast<size_t>(cursor) * 4];
    v[0] = v[1] = v[2] = v[3] = Vec3{};
    ++cursor;
}

void FluidQuadBatch::AddFluid(const Fluid& fluid, float halfSize, bool drawNeighbours) {
    const FluidParticle* particles = fluid.particles();
    const int live = LiveParticles(fluid);
    for (int i = 0; i < live && cursor < capacity; ++i) {
        const FluidParticle& p = particles[i];
        if (p.neighboursCount < minNeighbours)
            Hide();
        else
            Place(p.pos.x, p.pos.y, halfSize, halfSize);
    }
    if (!drawNeighbours) return;
    const float h = fluid.simulationPars.h;
    const FluidPair* pairs = fluid.allPairs();
    const int pairCount =
        static_cast<int>(std::min<size_t>(std::max(fluid.pairsCount, 0), fluid.PairSlots()));
    for (int k = 0; k < pairCount && cursor < capacity; ++k) {
        const FluidPair& pair = pairs[k];
        // Has to come before the particles are read, since a pair may name an index past the live
        // ones.
        if (pair.i1 >= live || pair.i2 >= live) {
            Hide();
            continue;
        }
        const FluidParticle& a = particles[pair.i1];
        const FluidParticle& b = particles[pair.i2];
        const float dx = a.pos.x - b.pos.x, dy = a.pos.y - b.pos.y;
        if (a.neighboursCount >= minNeighbours && b.neighboursCount >= minNeighbours &&
            dx * dx + dy * dy <= h * h)
            Place((a.pos.x + b.pos.x) * 0.5f, (a.pos.y + b.pos.y) * 0.5f, halfSize, halfSize);
        else
            Hide();
    }
}

void FluidQuadBatch::AddFluid(const Fluid& fluid, const FluidMaskFrame& frame) {
    const float angle = -frame.angleDegrees * (3.14159265358979f / 180);
    const float c = std::cos(angle), s = std::sin(angle);
    const FluidParticle* particles = fluid.particles();
    const int live = LiveParticles(fluid);
    for (int i = 0; i < live && cursor < capacity; ++i) {
        const FluidParticle& p = particles[i];
        if (p.neighboursCount < minNeighbours) {
            Hide();
            continue;
        }
        const float x = p.pos.x + frame.offset.x, y = p.pos.y + frame.offset.y;
        // Shift, turn back by the frame's angle, then scale: an offset of (-10, 0), 90 degrees and
        // a scale of 0.25 take (10, 5) to (0, 5), then (5, 0), then (1.25, 0). The half size is
        // used unscaled.
        Place(frame.scale.x * (c * x - s * y), frame.scale.y * (s * x + c * y), frame.halfSize.x,
              frame.halfSize.y);
    }
}

void FluidQuadBatch::HideRest() {
    while (cursor < capacity)
        Hide();
}

void FluidQuadBatch::DrawInto(const std::shared_ptr<RenderTexture>& target, bool clear,
                              const Material* material) const {
    // Put back at the end so that later drawing goes to the target that was set before.
    const std::shared_ptr<RenderTexture> cameraTarget = Render::RenderTarget();
    Render::SetRenderTarget(target);
    if (clear) Render::ClearRenderTarget(true, true, Color::Clear());
    if (material) Render::Instance().DrawMesh(*mesh, Mat4::Identity(), *material);
    Render::SetRenderTarget(cameraTarget);
}

} // namespace rb
