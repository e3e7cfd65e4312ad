#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"

#include <vector>

namespace rb {

class Collider2D;
class PolygonCollider2D;

// Completed when every point of every listed polygon lies inside its own collider. Checked once a
// second, and never while a finger is down: a check due then waits for the release.
class ContainsObjects : public ObjectWithCompleteState {
public:
    std::vector<Handle<PolygonCollider2D>> objects;

    bool Contains(const PolygonCollider2D& polygon) const;
    bool IsCompleted() const override { return _contains; }

    void Start() override;
    void Update() override;

private:
    Handle<Collider2D> _collider;
    bool _contains = false;
    float _checkTime = 1; // seconds to the next check
};

} // namespace rb
