/*
 * Keeps a list of points in insertion order beside a set of the same coordinates, and measures how
 * much of the list has been removed. Additions consult the set, while removal by collider filters
 * the list and rebuilds the set from it. The largest count reached is the base for progress, and
 * overlap is measured on a scratch copy so the list stays whole.
 */
#include "geometry/Checkpoints.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "fluid/HintsPointsRenderer.h"

#include <algorithm>
#include <cmath>

namespace rb {

void Checkpoints::AddCheckPoint(Vec2 p) {
    if (_members.insert({p.x, p.y}).second) _checkpoints.push_back(p);
    _maxCheckPointsCount = std::max(_maxCheckPointsCount, Count());
}

float Checkpoints::Progress() const {
    if (_maxCheckPointsCount <= 0) return 0;
    // With a largest count of 10 and 6 points left this gives 1 - 6/10 = 0.4.
    return 1.f - static_cast<float>(Count()) / static_cast<float>(_maxCheckPointsCount);
}

int Checkpoints::ProgressInPercents() const { return static_cast<int>(std::nearbyint(Progress() * 100.f)); }

bool Checkpoints::Covers(const Collider2D& collider, Vec2 p) {
    const Bounds b = collider.GetBounds();
    const Vec3 lo = b.Min(), hi = b.Max();
    // The box comparison comes first, so OverlapPoint runs only for points within the bounds.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && collider.OverlapPoint(p);
}

void Checkpoints::RemoveCovered(std::vector<Vec2>& points, const Collider2D& collider) {
    std::erase_if(points, [&](Vec2 p) { return Covers(collider, p); });
}

void Checkpoints::UpdateCheckPoints(const Collider2D& collider) {
    const size_t before = _checkpoints.size();
    RemoveCovered(_checkpoints, collider);
    if (_checkpoints.size() == before) return;
    // The set must match the list again, or AddCheckPoint would refuse a point that was consumed.
    _members.clear();
    for (Vec2 p : _checkpoints)
        _members.insert({p.x, p.y});
}

float Checkpoints::GetOverlapK(const std::vector<const Collider2D*>& colliders) {
    _temp = _checkpoints;
    const size_t n = _temp.size();
    if (n == 0) return 0;
    // A point under two colliders counts once, since the first already took it out; 2 of 8 covered
    // gives 0.25.
    for (const Collider2D* collider : colliders)
        if (collider) RemoveCovered(_temp, *collider);
    return 1.f - static_cast<float>(_temp.size()) / static_cast<float>(n);
}

std::optional<Vec2> Checkpoints::GetNextCheckpoint() const {
    if (_checkpoints.empty()) return std::nullopt;
    return _checkpoints.front();
}

std::optional<Vec2> Checkpoints::GetRandomCheckpoint() const {
    if (_checkpoints.empty()) return std::nullopt;
    return _checkpoints[static_cast<size_t>(Random::Range(0, Count()))];
}

void Checkpoints::DrawHintPoints() const {
    HintsPointsRenderer* renderer = HintsPointsRenderer::Instance();
    if (!renderer) return;
    for (Vec2 p : _checkpoints)
        renderer->points.push_back({p.x, p.y, 0});
}

void Checkpoints::RemoveCheckpoint(Vec2 v) {
    if (_members.erase({v.x, v.y}) == 0) return;
    std::erase_if(_checkpoints, [&](Vec2 p) { return p.x == v.x && p.y == v.y; });
}

} // namespace rb
