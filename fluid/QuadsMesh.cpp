/*
 * Turns fluid particles or loose points into quads, working on CPU arrays that are then copied
 * into a mesh of the same size. The skin fills tie quad i to particle i, so position, colour and
 * atlas cell share one index, and a particle that is not drawn collapses its quad instead of
 * shifting the others. The accumulating fills use a cursor instead, which must be reset with Clear
 * before the first world of a frame. Colours persist between fills until something writes them
 * again.
 */
#include "fluid/QuadsMesh.h"

#include "engine/math/Mat4.h"
#include "engine/random/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/Render.h"
#include "engine/time/Time.h"
#include "fluid/BB.h"
#include "fluid/Fluid.h"
#include "fluid/Skin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rb {

namespace {

// The 2x2 atlas cells by index.
const BB kAtlasCells[4] = {{0, 0, 0.5f, 0.5f}, {0.5f, 0.5f, 1, 1}, {0.5f, 0, 0.5f, 1}, {0, 0.5f, 1, 0.5f}};

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// The size and spin a skin gives its squares at this moment.
struct SkinShape {
    // Held by reference, so a shape must not outlive its skin; the fills make one on the stack per
    // call. The time is read once, so all quads of a fill share the same moment.
    const Skin& skin;
    float time = Time::TimeSinceStart();
    float cosA = 1, sinA = 0;

    explicit SkinShape(const Skin& skin) : skin(skin) {
        if (!skin.animateRotation) return;
        // The speed is in degrees per second: 90 gives a quarter turn after one second.
        const float radians = time * skin.rotationSpeed * kRadiansPerDegree;
        cosA = std::cos(radians);
        sinA = std::sin(radians);
    }
    float Pulse(int i) const {
        // Each index shifts the wave by a tenth of a second, so neighbouring slots swell one after
        // the other. An amplitude of 0.2 keeps the factor between 0.8 and 1.2.
        return skin.animateScale
                   ? 1 + skin.scaleAmp * std::sin((static_cast<float>(i) * 0.1f + time) * skin.scaleFreq)
                   : 1;
    }
    // A particle's half size also follows its neighbour count while the skin pulses; a K of 0 or less
    // (the default) would divide by zero, so it leaves the size alone.
    float NeighboursFactor(int neighbours) const {
        // With K at 6, a particle with 12 neighbours doubles in size and one with none shrinks to
        // nothing.
        return skin.neigboursCountRadiusK > 0 ? static_cast<float>(neighbours) / skin.neigboursCountRadiusK
                                              : 1;
    }
    float ParticleHalfSize(int i, int neighbours) const {
        if (!skin.animateScale) return skin.particleRadius * skin.particleScale;
        return skin.particleScale * Pulse(i) * skin.particleRadius * NeighboursFactor(neighbours);
    }
    float PointHalfSize(int i) const { return skin.particleScale * skin.particleRadius * Pulse(i); }
};

// Corners left-bottom, left-top, right-top, right-bottom of a w by h rectangle about c, turned about
// c, at z 0.
void PlaceQuad(Vec3* v, Vec2 c, float w, float h, float cosA = 1, float sinA = 0) {
    // The corners lie w and h away from the centre, so a w of 2 reaches from c.x - 2 to c.x + 2.
    const Vec2 corners[4] = {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
    for (int k = 0; k < 4; ++k) {
        const Vec2 d = corners[k];
        v[k] = {c.x + d.x * cosA - d.y * sinA, c.y + d.x * sinA + d.y * cosA, 0};
    }
}

// A square about c with only x and y written: the accumulating fill keeps the owner's depth.
void PlaceSquareXY(Vec3* v, Vec2 c, float s) {
    v[0].x = v[1].x = c.x - s;
    v[2].x = v[3].x = c.x + s;
    v[0].y = v[3].y = c.y - s;
    v[1].y = v[2].y = c.y + s;
}

Vec2 PosOf(const FluidParticle& p) { return {p.pos.x, p.pos.y}; }

// Hue in [0, 1) of an angle in whole degrees.
float HueOfDegrees(int degrees) { return static_cast<float>(((degrees % 360) + 360) % 360) / 360.f; }

// The signed angle in degrees from the particle's position vector to the +x axis (positive
// counter-clockwise, and +180 for a vector along -x), with 180 added when negative.
float RadialAngle(Vec2 p) {
    // Off the x axis, opposite positions share an angle: (1, 1) gives -45, raised to 135, and (-1,
    // -1) gives 135 directly. The result stays within 0 to 180.
    const float magnitude = std::atan2(std::fabs(p.y), p.x) / kRadiansPerDegree;
    const float a = p.y > 0 ? -magnitude : magnitude;
    return a < 0 ? a + 180 : a;
}

} // namespace

// A negative capacity becomes 0 and gives an empty mesh. All arrays get their full size here,
// because the later uploads copy whole arrays into the mesh without resizing it.
QuadsMesh::QuadsMesh(int capacity, int minNeighboursToDrawParticle)
    : mesh(std::make_shared<Mesh>()), _capacity(std::max(capacity, 0)),
      _minNeighboursToDrawParticle(minNeighboursToDrawParticle) {
    const auto n = static_cast<size_t>(_capacity);
    vertices.assign(4 * n, Vec3{});
    colors.assign(4 * n, Color::White());
    uv.reserve(4 * n);
    triangles.reserve(6 * n);
    for (uint32_t k = 0; k < n; ++k) {
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Quad 1 gets the indices 4, 5, 6 and 4, 6, 7.
        triangles.insert(triangles.end(), {4 * k, 4 * k + 1, 4 * k + 2, 4 * k, 4 * k + 2, 4 * k + 3});
    }
    mesh->SetPositions(vertices);
    mesh->SetColors(colors);
    mesh->SetUvs(uv);
    mesh->SetIndices(triangles);
    mesh->RecalculateBounds();
}

int QuadsMesh::LiveQuads(const Fluid& fluid) const {
    // The count is held to the particle slots, so no read passes the fluid's array, and to the
    // capacity, so no write passes the mesh: 500 particles in 400 slots with 300 quads give 300.
    return std::clamp(std::min(fluid.particlesCount, fluid.ParticleSlots()), 0, _capacity);
}

// A shape file may raise the capacity past this mesh's size, so the hiding stops at the mesh's end.
int QuadsMesh::FluidQuadsEnd(const Fluid& fluid, int live) const {
    // The clamp needs live to be no more than the capacity, which LiveQuads ensures. A fluid
    // capacity below live gives live, so nothing is hidden.
    return std::clamp(fluid.simulationPars.capacity, live, _capacity);
}

void QuadsMesh::Hide(int from, int to) {
    // Four corners on one point cover no pixels, so the index list can stay as it is. Depth is
    // kept, and an empty range does nothing.
    for (auto v = static_cast<size_t>(4 * from); v < static_cast<size_t>(4 * to); ++v)
        vertices[v].x = vertices[v].y = 0;
}

void QuadsMesh::SetQuadColor(int quad, const Color& c) {
    std::fill_n(colors.begin() + static_cast<std::ptrdiff_t>(4 * quad), 4, c);
}

void QuadsMesh::UploadPositions(bool recalculateBounds) {
    std::copy(vertices.begin(), vertices.end(), mesh->EditPositions().begin());
    if (recalculateBounds) mesh->RecalculateBounds();
}
void QuadsMesh::UploadColors() { std::copy(colors.begin(), colors.end(), mesh->EditColors().begin()); }
void QuadsMesh::UploadUvs() { std::copy(uv.begin(), uv.end(), mesh->EditUvs().begin()); }

void QuadsMesh::UpdateMeshWithFluid(const Fluid& fluid, const Skin& skin) {
    const SkinShape shape(skin);
    const int live = LiveQuads(fluid);
    // An authored 0 or less would be a division by zero; it draws every particle.
    const int drawEach = std::max(skin.drawEachParticle, 1);
    const FluidParticle* particles = fluid.particles();
    for (int i = 0; i < live; ++i) {
        const FluidParticle& p = particles[i];
        // With drawEach at 3, particles 0, 3 and 6 are candidates; the others are hidden in place
        // so that later slots keep their index.
        if (p.neighboursCount < _minNeighboursToDrawParticle || i % drawEach != 0) {
            Hide(i, i + 1);
            continue;
        }
        const float s = shape.ParticleHalfSize(i, p.neighboursCount);
        PlaceQuad(&vertices[static_cast<size_t>(4 * i)], PosOf(p), s, s, shape.cosA, shape.sinA);
    }
    // When the live count falls from 50 to 30, this collapses quads 30 to 49, which would
    // otherwise still show their old positions.
    Hide(live, FluidQuadsEnd(fluid, live));
    UploadPositions(true);
}

void QuadsMesh::UpdateMeshWithColors(const Fluid& fluid, const Skin& skin,
                                     const std::vector<Color>& drawColors) {
    UpdateMeshWithFluid(fluid, skin);
    if (drawColors.empty()) return;
    const int live = LiveQuads(fluid);
    // The list repeats along the slots: with three colours, particle 4 takes colour 1.
    for (int i = 0; i < live; ++i)
        SetQuadColor(i, drawColors[static_cast<size_t>(i) % drawColors.size()]);
    UploadColors();
}

void QuadsMesh::UpdateMeshUVs(const Fluid& fluid, int spritesInAtlas) {
    if (spritesInAtlas <= 1) return;
    const int live = LiveQuads(fluid);
    for (int i = 0; i < live; ++i) {
        // The cell depends on the slot alone, so quad 5 takes cell 1 whichever particle is in it.
        const BB& cell = kAtlasCells[i % 4];
        const auto k = static_cast<size_t>(4 * i);
        uv[k] = {cell.l, cell.b};
        uv[k + 1] = {cell.l, cell.t};
        uv[k + 2] = {cell.r, cell.t};
        uv[k + 3] = {cell.r, cell.b};
    }
    UploadUvs();
}

void QuadsMesh::UpdateMeshWithFluid(const Fluid& fluid, float particleRadius, Vec2 offset,
                                    const Quat& rotation, Vec2 scale, Vec2 particleScale) {
    Clear();
    AddFluidToMask(fluid, particleRadius, offset, rotation, scale, particleScale);
    // The mask fill uploads positions without touching the bounds, so they are refreshed here.
    mesh->RecalculateBounds();
}

void QuadsMesh::AddFluidToMesh(const Fluid& fluid, float particleRadius, bool drawNeighbours) {
    const FluidParticle* particles = fluid.particles();
    const int count = std::min(fluid.particlesCount, fluid.ParticleSlots());
    auto drawn = [&](int i) { return particles[i].neighboursCount >= _minNeighboursToDrawParticle; };
    // The cursor also moves past undrawn particles, so each world takes one quad per particle.
    // Worlds of 30 and 20 particles fill quads 0 to 29 and 30 to 49; a full mesh drops what is
    // left.
    for (int i = 0; i < count && _quadIndex < _capacity; ++i, ++_quadIndex) {
        if (drawn(i))
            PlaceSquareXY(&vertices[static_cast<size_t>(4 * _quadIndex)], PosOf(particles[i]),
                          particleRadius);
        else
            Hide(_quadIndex, _quadIndex + 1);
    }
    if (drawNeighbours) {
        const float h = fluid.simulationPars.h;
        const FluidPair* pairs = fluid.allPairs();
        // A pair past the live particles or the pair arrays (a shrunken world) is never read.
        const int pairCount = std::clamp(fluid.pairsCount, 0, static_cast<int>(fluid.PairSlots()));
        auto closeAndDrawn = [&](const FluidPair& pair) {
            // The upper index test must come first, since the next line reads both particles.
            if (pair.i1 >= count || pair.i2 >= count) return false;
            if (!drawn(pair.i1) || !drawn(pair.i2)) return false;
            const Vec2 d = PosOf(particles[pair.i2]) - PosOf(particles[pair.i1]);
            // Squared lengths avoid a root. With h at 0.5, particles at x 0 and 0.4 pass and get a
            // square at x 0.2.
            return d.x * d.x + d.y * d.y <= h * h;
        };
        for (int k = 0; k < pairCount && _quadIndex < _capacity; ++k, ++_quadIndex) {
            const FluidPair& pair = pairs[k];
            if (closeAndDrawn(pair))
                PlaceSquareXY(&vertices[static_cast<size_t>(4 * _quadIndex)],
                              (PosOf(particles[pair.i1]) + PosOf(particles[pair.i2])) * 0.5f, particleRadius);
            else
                Hide(_quadIndex, _quadIndex + 1);
        }
    }
    HideRest();
}

void QuadsMesh::AddFluidToMask(const Fluid& fluid, float particleRadius, Vec2 offset, const Quat& rotation,
                               Vec2 scale, Vec2 particleScale) {
    // The offset is added first, then the turn, then the scale. With a z angle of 90, no offset
    // and a scale of (2, 3), a particle at (1, 0) turns to (0, -1) and lands at (0, -3). The
    // rectangle itself stays upright.
    const float radians = -rotation.EulerAngles().z * kRadiansPerDegree;
    const float cosA = std::cos(radians), sinA = std::sin(radians);
    const float w = particleScale.x * particleRadius, h = particleScale.y * particleRadius;
    const int count = std::min(fluid.particlesCount, fluid.ParticleSlots());
    const FluidParticle* particles = fluid.particles();
    for (int i = 0; i < count && _quadIndex < _capacity; ++i, ++_quadIndex) {
        const FluidParticle& p = particles[i];
        if (p.neighboursCount < _minNeighboursToDrawParticle) {
            Hide(_quadIndex, _quadIndex + 1);
            continue;
        }
        const Vec2 q = PosOf(p) + offset;
        const Vec2 turned{q.x * cosA - q.y * sinA, q.x * sinA + q.y * cosA};
        PlaceQuad(&vertices[static_cast<size_t>(4 * _quadIndex)], {scale.x * turned.x, scale.y * turned.y}, w,
                  h);
    }
    HideRest();
}

void QuadsMesh::HideRest() {
    // The cursor is left where it is, so the next world's fill overwrites quads hidden here and
    // uploads the combined result.
    Hide(_quadIndex, _capacity);
    UploadPositions(false);
}

void QuadsMesh::DrawInto(const std::shared_ptr<RenderTexture>& target, bool clear,
                         const Material* material) const {
    // Kept so the last line can restore it; later drawing would otherwise go into the mask target.
    // With no material the target is still switched and, if asked, cleared.
    const std::shared_ptr<RenderTexture> cameraTarget = Render::RenderTarget();
    Render::SetRenderTarget(target);
    if (clear) Render::ClearRenderTarget(true, true, Color::Clear());
    if (material) Render::Instance().DrawMesh(*mesh, Mat4::Identity(), *material);
    Render::SetRenderTarget(cameraTarget);
}

void QuadsMesh::UpdateMeshWithPoints(const std::vector<Vec3>& points, const Skin& skin) {
    const SkinShape shape(skin);
    // Points past the capacity are dropped from the end of the list; an empty list hides every
    // quad.
    const int count = std::min(static_cast<int>(points.size()), _capacity);
    for (int i = 0; i < count; ++i) {
        const float s = shape.PointHalfSize(i);
        const Vec3& p = points[static_cast<size_t>(i)];
        PlaceQuad(&vertices[static_cast<size_t>(4 * i)], {p.x, p.y}, s, s, shape.cosA, shape.sinA);
    }
    Hide(count, _capacity);
    UploadColors();
    UploadPositions(true);
}

void QuadsMesh::UpdateColorsPlusNeighbours(const std::vector<Color>& skinSpriteColors) {
    if (skinSpriteColors.empty()) return;
    const int count = static_cast<int>(skinSpriteColors.size());
    // Colours the whole mesh, not just the live part, so particles that appear later already have
    // a colour.
    for (int k = 0; k < _capacity; ++k)
        SetQuadColor(k, skinSpriteColors[static_cast<size_t>(Random::Range(0, count))]);
    UploadColors();
}

void QuadsMesh::UpdateColors(const Color& color) {
    std::fill(colors.begin(), colors.end(), color);
    UploadColors();
}

void QuadsMesh::UpdateAlpha(float a) {
    // Changes the opacity only. A later colour fill replaces the whole colour of the quads it
    // touches, this alpha included.
    for (Color& c : colors)
        c.a = a;
    UploadColors();
}

void QuadsMesh::UpdateMeshWithColor(const Fluid& fluid, const Color& color, const Skin& skin) {
    UpdateMeshWithFluid(fluid, skin);
    const int live = LiveQuads(fluid);
    for (int i = 0; i < live; ++i)
        SetQuadColor(i, color);
    UploadColors();
}

template <class HueOf> void QuadsMesh::ColorByHue(const Fluid& fluid, const Skin& skin, HueOf hueOf) {
    if (skin.spriteColors.empty()) return;
    float h, s, v;
    // Only s and v are used; the hue comes from hueOf, which gets the slot and its particle and
    // returns a hue where 1 is a full turn. Slots past the live count keep their colour.
    Color::ToHSV(skin.spriteColors[0], h, s, v);
    const int live = LiveQuads(fluid);
    for (int i = 0; i < live; ++i)
        SetQuadColor(i, Color::FromHSV(hueOf(i, fluid.particles()[i]), s, v));
    UploadColors();
}

void QuadsMesh::UpdateMeshWithColors(const Fluid& fluid, const Skin& skin) {
    UpdateMeshWithFluid(fluid, skin);
    if (skin.spriteColors.size() < 2) return;
    float h0, h1, s, v;
    Color::ToHSV(skin.spriteColors[0], h0, s, v);
    // This call writes s and v again, so the second colour's saturation and value apply to all
    // particles.
    Color::ToHSV(skin.spriteColors[1], h1, s, v);
    const float time = Time::TimeSinceStart();
    const int live = LiveQuads(fluid);
    for (int i = 0; i < live; ++i) {
        // Time adds one full turn of hue per second. Hues 0 to 0.5, slot 25 of 100 and time 2 give
        // 0.125 + 2, which is 765 degrees, wrapped to 45. The loop body runs only with live above
        // 0, so the division holds.
        const float along = h0 + (h1 - h0) * (static_cast<float>(i) / static_cast<float>(live));
        const int n = static_cast<int>(std::nearbyint((along + time) * 360));
        SetQuadColor(i, Color::FromHSV(HueOfDegrees(n), s, v));
    }
    UploadColors();
}

void QuadsMesh::UpdateMeshWithRadialColors(const Fluid& fluid, const Skin& skin) {
    UpdateMeshWithFluid(fluid, skin);
    // The angle ends at 180, so the hues cover 0 to 0.5; a particle at (0, 1) gets 0.25.
    ColorByHue(fluid, skin, [](int, const FluidParticle& p) { return RadialAngle(PosOf(p)) / 360; });
}

void QuadsMesh::UpdateMeshWithNeghboursCountColor(const Fluid& fluid, const Skin& skin) {
    UpdateMeshWithFluid(fluid, skin);
    ColorByHue(fluid, skin, [&](int, const FluidParticle& p) {
        // Start hue 60, multiplier 20 and 25 neighbours: 500 wraps to 140, plus 60 is 200, a hue
        // of about 0.56.
        return static_cast<float>(skin.neigboursStartHue +
                                  (skin.neigboursHueMultiplicator * p.neighboursCount) % 360) /
               360;
    });
}

void QuadsMesh::UpdateMeshWithVecolicyColor(const Fluid& fluid, const Skin& skin) {
    UpdateMeshWithFluid(fluid, skin);
    ColorByHue(fluid, skin, [&](int, const FluidParticle& p) {
        const float speed = std::hypot(p.velocity.x, p.velocity.y);
        // A velocity of (3, 4) has speed 5; with multiplier 30 and start hue 60 that is 210
        // degrees, about 0.58.
        return (std::fmod(speed * static_cast<float>(skin.neigboursHueMultiplicator), 360.f) +
                static_cast<float>(skin.neigboursStartHue)) /
               360;
    });
}

void QuadsMesh::UpdateMeshWithPositionColor(const Fluid& fluid, const Skin& skin) {
    UpdateMeshWithFluid(fluid, skin);
    ColorByHue(fluid, skin, [&](int, const FluidParticle& p) {
        const int d =
            static_cast<int>(std::nearbyint((std::sin(RadialAngle(PosOf(p)) / 360) + 1) * 0.5f * 360));
        return static_cast<float>(skin.neigboursStartHue + (skin.neigboursHueMultiplicator * d) % 360) / 360;
    });
}

void QuadsMesh::UpdateMeshWithNeghboursCountColorAndRadius(const Fluid& fluid, const Skin& skin) {
    const SkinShape shape(skin);
    const int live = LiveQuads(fluid);
    const FluidParticle* particles = fluid.particles();
    for (int i = 0; i < live; ++i) {
        const FluidParticle& p = particles[i];
        // The neighbour factor applies here even when the skin does not pulse, and particleScale
        // plays no part. Every live particle is placed, whatever its neighbour count.
        const float s = skin.particleRadius * shape.NeighboursFactor(p.neighboursCount) * shape.Pulse(i);
        PlaceQuad(&vertices[static_cast<size_t>(4 * i)], PosOf(p), s, s, shape.cosA, shape.sinA);
    }
    Hide(live, FluidQuadsEnd(fluid, live));
    UploadPositions(true);
    // Two or more sprite colours are dealt out by slot; with one the hue follows the neighbour
    // count, and with none the colours stay.
    if (skin.spriteColors.size() >= 2) {
        for (int i = 0; i < live; ++i)
            SetQuadColor(i, skin.spriteColors[static_cast<size_t>(i) % skin.spriteColors.size()]);
        UploadColors();
        return;
    }
    ColorByHue(fluid, skin, [&](int, const FluidParticle& p) {
        float hue = static_cast<float>(skin.neigboursStartHue +
                                       (skin.neigboursHueMultiplicator * p.neighboursCount) % 360) /
                    360;
        // One subtraction is enough for a start hue of 0 to 359 and a multiplier of 0 or more, as
        // the sum stays below two turns: 300 + 200 gives 1.39, then 0.39.
        return hue >= 1 ? hue - 1 : hue;
    });
}

} // namespace rb
