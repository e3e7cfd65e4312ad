#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/physics2d/ContactHandler2D.h"
#include "engine/tween/TweenId.h"

#include <vector>

namespace rb {

class Collider2D;
class SpriteRenderer;

// Completed while no trigger of its own layer overlaps it; while one does, its sprite blinks
// toward invalidColor.
class OverlapNotAllowed : public ObjectWithCompleteState, public ContactHandler2D {
public:
    Color invalidColor{1, 0, 0, 1};

    bool IsCompleted() const override { return _overlaps.empty(); }

    void Start() override;
    void OnTriggerEnter2D(const Collision2D& trigger) override;
    void OnTriggerExit2D(const Collision2D& trigger) override;

private:
    // Kept by collider, not by object: an object with two triggers leaves only when both have.
    std::vector<Handle<Collider2D>> _overlaps;
    TweenId tween;
    Handle<SpriteRenderer> _sprite;
};

} // namespace rb
