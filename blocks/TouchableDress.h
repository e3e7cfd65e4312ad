#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class SpriteRenderer;

// A dress-up item: grows from its start scale toward its slot's scale as it nears the slot, and
// tweens back to its start or into the slot when the dressing level says so.
class TouchableDress : public Component {
public:
    Handle<Object> TargetPos;
    Handle<SpriteRenderer> ReactionSprite; // hidden at start; the dressing level shows it

    // 1 at the slot, 0 at the start distance, negative farther out (not clamped).
    float GetTargetPosK() const;
    void GoToStartAnchor();
    void GoToTargetAnchor();

    void Start() override;
    void Update() override;

private:
    Transform* Slot() const;
    float DistanceToSlot() const;
    void TweenTo(const Vec3& position, const Vec3& scale);

    Vec3 _initialPos;
    Vec3 _initialScale{1, 1, 1};
    float _distance = 0; // 2D distance from the start position to the slot
};

} // namespace rb
