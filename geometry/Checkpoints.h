#pragma once

#include "engine/math/Vec2.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace rb {

class Collider2D;

// A set of world points that covering colliders consume; progress is the consumed share of the
// largest size the set has had, so it never falls. Points enumerate in the order they were added.
class Checkpoints {
public:
    void AddCheckPoint(Vec2 p);
    float Progress() const;
    // Progress x 100 to the nearest integer, halves to the even neighbour.
    int ProgressInPercents() const;
    void UpdateCheckPoints(const Collider2D& collider);
    // The share of the current points the colliders cover now; removes nothing. 0 with no points.
    float GetOverlapK(const std::vector<const Collider2D*>& colliders);
    // None once every point is gone.
    std::optional<Vec2> GetNextCheckpoint() const;
    std::optional<Vec2> GetRandomCheckpoint() const;
    void RemoveCheckpoint(Vec2 v);
    std::vector<Vec2> GetAllCheckpoints() const { return _checkpoints; }
    // Appends every remaining point (z 0) to the hint-dot renderer's list; nothing without one.
    void DrawHintPoints() const;
    int Count() const { return static_cast<int>(_checkpoints.size()); }
    int MaxCheckPointsCount() const { return _maxCheckPointsCount; }

    // Closed test on the collider's world bounds first, then the collider's own point test.
    static bool Covers(const Collider2D& collider, Vec2 p);

private:
    void RemoveCovered(std::vector<Vec2>& points, const Collider2D& collider);

    std::vector<Vec2> _checkpoints;
    std::set<std::pair<float, float>> _members; // exact equality: equal points collapse
    int _maxCheckPointsCount = 0;
    std::vector<Vec2> _temp; // the last measurement's uncovered points
};

} // namespace rb
