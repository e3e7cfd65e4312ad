/*
 * Reacts to two events: a collision gives a haptic tap and raises a slow body's speed, and the
 * level's completion animation starts the tweens of position and scale. The completion
 * subscription is held from OnEnable to OnDisable.
 */
#include "physics/helpers/PandaBatut.h"

#include "core/Game.h"
#include "core/HapticGate.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
constexpr float kCompleteSeconds = 0.5f;
}

void PandaBatut::OnEnable() {
    completed = Game::LevelCompletedAnimationStarted.Subscribe([this](LevelInfo&) {
        MoveXTo(GetObject(), finalPosX, kCompleteSeconds);
        ScaleTo(GetObject(), completeScale, kCompleteSeconds);
    });
}

void PandaBatut::OnDisable() { completed = {}; }

void PandaBatut::OnCollisionEnter2D(const Collision2D& collision) {
    HapticGate::Haptic(HapticType::LightImpact);
    Rigidbody2D* other = collision.otherRigidbody.Get();
    if (!other) return;
    Vec2 v = other->Velocity();
    float speed = std::sqrt(v.x * v.x + v.y * v.y);
    // A body at rest has no direction to be sent off in.
    if (speed <= 0) return;
    // Only the length changes, not the direction: with a minimum of 100, speed 40 is scaled by 2.5
    // and speed 150 by 1.
    other->SetVelocity(v * (std::max(minBounceSpeed, speed) / speed));
}

} // namespace rb
