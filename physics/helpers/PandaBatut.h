#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/physics2d/ContactHandler2D.h"
#include "engine/scene/Component.h"

namespace rb {

// A trampoline: whatever lands on it leaves at least at a set speed; on the win it slides aside
// and stretches.
class PandaBatut : public Component, public ContactHandler2D {
public:
    Vec3 completeScale{2, 1, 1};
    float minBounceSpeed = 100;
    float finalPosX = 15;

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    Subscription completed;
};

} // namespace rb
