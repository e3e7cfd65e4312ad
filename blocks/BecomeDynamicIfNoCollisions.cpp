/*
 * Contact callbacks refresh a timestamp, and Update frees the kinematic body once that stamp is
 * old enough.
 */
#include "blocks/BecomeDynamicIfNoCollisions.h"

#include "blocks/MoveToTarget.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace rb {

void BecomeDynamicIfNoCollisions::Start() {
    _rb = GetObject().GetComponent<Rigidbody2D>();
    // Start counts as a contact, which gives physics 0.1 s to report a real one before the body
    // can be released.
    _lastCollisionTime = Time::TimeSinceStart();
}

void BecomeDynamicIfNoCollisions::OnCollisionStay2D(const Collision2D&) {
    _lastCollisionTime = Time::TimeSinceStart();
}

void BecomeDynamicIfNoCollisions::Update() {
    Rigidbody2D* body = _rb.Get();
    if (!body || !body->IsKinematic() || Time::TimeSinceStart() - _lastCollisionTime <= 0.1f) return;
    body->SetKinematic(false);
    if (MoveToTarget* move = GetObject().GetComponent<MoveToTarget>()) move->Stop();
}

// Reads the body itself, so a body made dynamic elsewhere counts too.
bool BecomeDynamicIfNoCollisions::IsCompleted() const {
    Rigidbody2D* body = _rb.Get();
    return body && !body->IsKinematic();
}

} // namespace rb
