/*
 * Sets a rope's rest-length factor from the ratio between two objects' starting distance and their
 * present one, until the minimum is reached.
 */
#include "physics/rope_goals/ChangeRopeRestLen.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "physics/rope2d/Rope2D.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
float Apart(const Handle<Object>& a, const Handle<Object>& b) {
    // Zero stands for no distance, which Update skips.
    if (!a || !b) return 0;
    return std::sqrt((a->GetTransform().Position() - b->GetTransform().Position()).SqrLength());
}
} // namespace

void ChangeRopeRestLen::Start() { _restLen = Apart(a, b); }

bool ChangeRopeRestLen::IsCompleted() const {
    const Rope2D* r = rope.Get();
    return r && r->restLenK <= minRestLen;
}

void ChangeRopeRestLen::Update() {
    Rope2D* r = rope.Get();
    if (!r || IsCompleted()) return;
    float d = Apart(a, b);
    // Objects on one point, or a start with no distance, give no ratio to follow.
    if (d <= 0 || _restLen <= 0) return;
    float factor = inverse ? d / _restLen : _restLen / d;
    // From 2 apart to 4 apart gives 0.5, or 2 when inverse, before clamping. The inner max keeps
    // the bounds in order, as std::clamp requires.
    r->restLenK = std::clamp(factor, minRestLen, std::max(minRestLen, maxRestLen));
}

} // namespace rb
