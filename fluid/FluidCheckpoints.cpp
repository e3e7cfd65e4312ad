/*
 * Measures how much of a laid-out area fluid has touched. Points go into a hash map keyed by cell,
 * particles delete the keys around them, and progress follows from how many entries are left.
 * Points stay in the layout frame, so a turned object costs one rotation per particle and no
 * rebuild of the map.
 */
#include "fluid/FluidCheckpoints.h"

#include "core/Utils.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"
#include "fluid/HintsPointsRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace rb {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// Nearest integer, halves to even. Values past the int range (or NaN) would make the conversion
// undefined; they land on the range's edge (NaN on 0), far from any checkpoint.
int RoundToInt(float v) {
    constexpr float kLimit = 2.0e9f;
    // The negated test also catches NaN, which fails every comparison. The 2.0e9 edge leaves room
    // below the int maximum for the +1 cell offset in EraseAround.
    if (!(std::fabs(v) < kLimit))
        return v > 0 ? static_cast<int>(kLimit) : v < 0 ? -static_cast<int>(kLimit) : 0;
    return static_cast<int>(std::nearbyint(v));
}

float ZRadians(const Transform& t) { return t.Rotation().EulerAngles().z * kRadiansPerDegree; }

} // namespace

FluidCheckpoints::FluidCheckpoints(int cellSize) : _cellSize(std::max(cellSize, 1)) {}

CellPos FluidCheckpoints::GetCellPos(Vec2 p) const {
    // Truncation makes cell 0 span both signs: with size 5, -4 and 4 both fall in cell 0.
    return {RoundToInt(p.x) / _cellSize, RoundToInt(p.y) / _cellSize};
}

int FluidCheckpoints::GetCellIndex(int x, int y) {
    // Unsigned arithmetic makes the wrap well defined; cell (1, 2) gives 10001002.
    const uint32_t key = static_cast<uint32_t>(y) + static_cast<uint32_t>(x) * 10000000u + 1000u;
    return static_cast<int>(key);
}

void FluidCheckpoints::AddCheckPoint(Vec2 p) {
    ++_checkPointsCount;
    _grid2.try_emplace(GetCellIndex(GetCellPos(p)), p);
}

void FluidCheckpoints::EraseAround(Vec2 p) {
    const CellPos c = GetCellPos(p);
    for (const CellPos& d : _cellIndicesToCheckForParticle)
        _grid2.erase(GetCellIndex(c.x + d.x, c.y + d.y));
}

void FluidCheckpoints::UpdateCheckPoints(const Transform* t) {
    if (_grid2.empty()) return;
    const Vec2 anchor = t ? t->Position().XY() : Vec2{};
    const float unturn = t ? -ZRadians(*t) : 0;
    for (const Fluid* fluid : Fluid::AllEnabled) {
        const int live = std::min(fluid->particlesCount, fluid->ParticleSlots());
        const FluidParticle* particles = fluid->particles();
        for (int i = 0; i < live; ++i) {
            const Vec2 p{particles[i].pos.x, particles[i].pos.y};
            EraseAround(t ? Utils::rotateVector2(p, anchor, unturn) : p);
        }
    }
}

float FluidCheckpoints::Progress() const {
    if (_checkPointsCount <= 0) return 0;
    if (_grid2.empty()) return 1;
    // Points dropped as duplicates count as covered: 10 added and 8 kept gives 0.2 before any
    // fluid arrives.
    return 1.f - static_cast<float>(_grid2.size()) / static_cast<float>(_checkPointsCount);
}

int FluidCheckpoints::ProgressInPercents() const {
    return static_cast<int>(std::nearbyint(Progress() * 100.f));
}

void FluidCheckpoints::DrawHintPoints(const Transform* t) const {
    HintsPointsRenderer* renderer = HintsPointsRenderer::Instance();
    if (!renderer) return;
    const Vec2 anchor = t ? t->Position().XY() : Vec2{};
    const float turn = t ? ZRadians(*t) : 0;
    for (const auto& [key, p] : _grid2) {
        const Vec2 q = t ? Utils::rotateVector2(p, anchor, turn) : p;
        renderer->points.push_back({q.x, q.y, 0});
    }
}

} // namespace rb
