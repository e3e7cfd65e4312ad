/*
 * Adds particles to a fluid at random points of an area taken from the object's collider. Start
 * picks the shape and the rate and disables the collider; StartEmit raises the emit flag, and
 * Update then builds up a fractional amount each frame and pays out the whole particles in it at
 * points from EmitPosition.
 */
#include "fluid/FluidPointEmitter.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/random/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneQueries.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "fluid/Fluid.h"

#include <cmath>
#include <typeinfo>
#include <vector>

namespace rb {

void FluidPointEmitter::Start() {
    Collider2D* collider = GetComponent<Collider2D>();
    _collider = collider;
    // Compares exact types, so a class derived from the circle or box collider does not count.
    if (collider && typeid(*collider) == typeid(CircleCollider2D))
        _circleCollider = static_cast<CircleCollider2D*>(collider);
    if (collider && typeid(*collider) == typeid(BoxCollider2D)) {
        _boxCollider = static_cast<BoxCollider2D*>(collider);
        // Taken once, before the collider is disabled below: a box area stays where it was at
        // start, while a disc follows the object in Update.
        _boxBounds = collider->GetBounds();
    }
    if (CircleCollider2D* circle = _circleCollider.Get())
        _emitRadius = circle->Radius() * GetTransform().LocalScale().x;
    _timeFromStart = 0;
    // Worked out only here, so a later change to particlePerSecond does not alter the rate.
    _particlePerUpdate = float(particlePerSecond) / 60.f;
    if (collider) collider->SetEnabled(false);
}

void FluidPointEmitter::StartEmit() {
    std::vector<Rigidbody2D*> bodies;
    SceneQueries::FindAll(bodies);
    for (Rigidbody2D* body : bodies)
        body->SetSimulated(true);
    _toEmit = 0;
    _totalEmitCount = 0;
    _lastTotalEmitCount = 0;
    emit = true;
}

void FluidPointEmitter::Update() {
    Vec2 offset = _collider.Get() ? _collider->Offset() : Vec2{};
    _emitPoint = GetTransform().TransformPoint({offset.x, offset.y, 0}).XY();
    if (CircleCollider2D* circle = _circleCollider.Get())
        _emitRadius = circle->Radius() * GetTransform().LocalScale().x;
    if (!overrideEmitDir) {
        float z = GetTransform().EulerAngles().z * 3.14159265358979f / 180.f;
        emitDir = {-std::sin(z), -std::cos(z)};
    }
    _timeFromStart += Time::DeltaTime();
    Fluid* world = fluid.Get();
    if (_timeFromStart <= kStartDelaySeconds || !emit || !world) return;
    _toEmit += _particlePerUpdate;
    // At 150 per second each frame adds 2.5, so frames yield 2 and 3 in turn as the remainder
    // carries over.
    int n = int(std::floor(_toEmit));
    bool added = false;
    for (int i = 0; i < n; ++i)
        added |=
            world->AddParticle(EmitPosition(), emitDir * particleSpeed, colorID, emitFrozenParticles) >= 0;
    // Refused particles are subtracted too, so they are not retried.
    _toEmit -= float(n);
    if (added) OnEmit.Invoke();
}

Vec2 FluidPointEmitter::EmitPosition() const {
    if (_boxCollider.Get())
        return {Random::Range(_boxBounds.Min().x, _boxBounds.Max().x),
                Random::Range(_boxBounds.Min().y, _boxBounds.Max().y)};
    // Without a collider the radius is 0 and particles start exactly at the emit point.
    return _emitPoint + Random::InsideUnitCircle() * _emitRadius;
}

} // namespace rb
