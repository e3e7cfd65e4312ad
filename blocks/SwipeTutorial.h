#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace rb {

// A hand swinging sideways until the player's finger has travelled more than 20 units across,
// summed over every touch; then it raises OnComplete and hides.
class SwipeTutorial : public Component {
public:
    float time = 2; // seconds of one sweep
    EventList OnComplete;

    float Travel() const { return xMove; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMove(Vec2 p);

    float xMove = 0;
    Vec2 prevPos;
    // Each touch measures from its own first move, so the jump between two touches is no swipe.
    bool _hasPrevPos = false;
    Subscription down, move;
};

} // namespace rb
