/*
 * Runs a particle fluid: owns the particle, pair and spring buffers, and drives the kernel over
 * them. Awake allocates the buffers once, and particlesCount and springsCount say how much of them
 * is in use. Update copies the parameters and takes two half steps, each of which finds
 * neighbours, steps the kernel, resolves collisions and steps again. Registered contacts hear the
 * start of a collision pass, their hits and its end. The static functions act on AllEnabled, which
 * OnEnable and OnDisable maintain.
 */
#include "fluid/Fluid.h"

#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Layers.h"
#include "fluid/FluidShapeFile.h"
#include "fluid/IFluidCollider.h"
#include "fluid/kernel/FluidCollisionSpace.h"
#include "fluid/kernel/FluidPlugin.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <climits>
#include <cmath>

namespace rb {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.f;

// The text comes with a length and need not end in a zero byte; a negative length counts as empty.
void KernelLog(const void* request, int size) {
    Log::Info("fluid kernel: {}", std::string(static_cast<const char*>(request), size_t(std::max(size, 0))));
}

} // namespace

// Keeps the strength and swaps the direction, so dir is to have length 1: gravity (0, -10) with
// dir (1, 0) becomes (10, 0), while a dir of length 2 would double it.
void Fluid::ChangeGravityDirection(Vec2 dir) {
    for (Fluid* fluid : AllEnabled) {
        fgVector2& g = fluid->simulationPars.gravity;
        float length = std::sqrt(g.x * g.x + g.y * g.y);
        g = {dir.x * length, dir.y * length};
    }
}

void Fluid::ClearAll() {
    for (Fluid* fluid : AllEnabled)
        fluid->Clear();
}

// Goes by index and reads the size anew, so a fluid that the action enables is visited too.
void Fluid::ForEach(const std::function<void(Fluid&, int)>& action) {
    for (size_t i = 0; i < AllEnabled.size(); ++i)
        action(*AllEnabled[i], int(i));
}

// Reaches the fluids enabled at this moment; one enabled later does not learn of the collider from
// this call.
void Fluid::SubscribeToCollisions(IFluidCollider& collider) {
    for (Fluid* fluid : AllEnabled)
        fluid->AddKnownCollider(collider);
}

void Fluid::UnsubscribeFromCollisions(IFluidCollider& collider) {
    for (Fluid* fluid : AllEnabled)
        fluid->RemoveKnownCollider(collider);
}

int Fluid::GetCollidedParticlesCountInAllFluids(const Collider2D* collider) {
    int sum = 0;
    for (const Fluid* fluid : AllEnabled)
        sum += fluid->GetCollidedParticlesCount(collider);
    return sum;
}

// The contact pointer alone cannot tell whether its object still exists, so the component is
// stored beside it as the owner to check. A live entry for the same collider is replaced, which
// keeps one contact per collider.
void Fluid::AddKnownCollider(IFluidCollider& collider) {
    auto* owner = dynamic_cast<Component*>(&collider);
    assert(owner && "a fluid contact is a component");
    Handle<Collider2D> key = collider.GetCollider2D();
    for (KnownCollider& entry : _knownColliders)
        if (entry.key == key && entry.owner) {
            entry.owner = owner;
            entry.contact = &collider;
            return;
        }
    _knownColliders.push_back({key, owner, &collider});
}

// Clears the owner instead of erasing, because CollisionPass may be walking the list by index and
// an erase would shift entries under it. During a pass the removal waits for the pass to end.
void Fluid::RemoveKnownCollider(IFluidCollider& collider) {
    Handle<Collider2D> key = collider.GetCollider2D();
    for (KnownCollider& entry : _knownColliders)
        if (entry.key == key || entry.contact == &collider) entry.owner.Reset();
    if (!_inCollisionPass) DropGoneContacts();
}

void Fluid::DropGoneContacts() {
    std::erase_if(_knownColliders, [](const KnownCollider& entry) { return !entry.owner; });
}

int Fluid::GetCollidedParticlesCount(const Collider2D* collider) const {
    for (const auto& [key, count] : _collidedParticles)
        if (key == collider) return count;
    return 0;
}

// Returns the slot used, or -1 when there is no room. A full fluid can still take over the lowest
// frozen slot if emitFrozenParticles is set.
int Fluid::AddParticle(Vec2 pos, Vec2 velocity, uint8_t colorID, bool emitFrozenParticles) {
    // Both limits matter: capacity can change after Awake, as Deserialize does, while _slots is
    // the real size of the buffer.
    if (particlesCount < simulationPars.capacity && particlesCount < _slots) {
        FluidParticle& p = _particles[particlesCount];
        p = FluidParticle{};
        p.pos = p.prevPos = {pos.x, pos.y};
        p.velocity = {velocity.x, velocity.y};
        p.index = uint16_t(particlesCount);
        p.color = colorID;
        p.gravityK = 1;
        return particlesCount++;
    }
    if (!emitFrozenParticles) return -1;
    for (int slot = 0; slot < particlesCount; ++slot) {
        FluidParticle& p = _particles[slot];
        if (!p.freezed) continue;
        // Fields are reset one by one and index is left alone, since it names the slot and stays
        // right.
        p.force = {0, 0};
        p.pos = p.prevPos = {pos.x, pos.y};
        p.velocity = {velocity.x, velocity.y};
        p.color = colorID;
        p.clusterID = 0;
        p.neighboursCount = 0;
        p.freezed = 0;
        p.gravityK = 1;
        p.cachedValues = {};
        return slot;
    }
    return -1;
}

// Dropping the counts is enough, as AddParticle resets a slot before use. Springs must go too,
// because they name particles by slot.
void Fluid::RemoveAllParticles() {
    particlesCount = 0;
    springsCount = 0;
}

// The current distance becomes the spring's rest length, so particles have to be in place first.
// Once the buffer is full, further springs are dropped silently.
void Fluid::AddSpring(uint16_t a, uint16_t b) {
    if (size_t(springsCount) >= _pairSlots) return;
    fgVector2 pa = _particles[a].pos, pb = _particles[b].pos;
    _springs[springsCount++] = {Vec2::Distance({pa.x, pa.y}, {pb.x, pb.y}), a, b};
}

// Joins every particle near a with every one near b: three and four make twelve springs.
void Fluid::AddSpringsForLink(Vec2 a, Vec2 b, float radius) {
    ForEachParticleInCircle(a, radius, [&](uint16_t i) {
        ForEachParticleInCircle(b, radius, [&](uint16_t j) { AddSpring(i, j); });
    });
}

void Fluid::ForEachParticleInCircle(Vec2 pos, float radius,
                                    const std::function<void(uint16_t)>& action) const {
    for (int i = 0; i < particlesCount; ++i) {
        const FluidParticle& p = _particles[i];
        // Comparing squares avoids a root; a particle exactly on the circle counts as inside.
        if ((Vec2{p.pos.x, p.pos.y} - pos).SqrLength() <= radius * radius) action(p.index);
    }
}

// Replaces all springs with one per neighbouring pair, so springs from AddSpringsForLink have to
// be added after this call.
void Fluid::RememberCurrentFluidShape() {
    springsCount = 0;
    // The current parameters, not the frame's copy: a shape just loaded pairs with its own h.
    pairsCount =
        FluidPlugin::FluidUpdateNeighbours(_particles.get(), particlesCount, _pairs.get(),
                                           int(std::min<size_t>(_pairSlots, INT_MAX)), &simulationPars);
    for (int i = 0; i < pairsCount; ++i)
        AddSpring(_pairs[i].i1, _pairs[i].i2);
}

void Fluid::RotateAllParticlesAroundPoint(Vec3 anchor, float degrees) {
    float radians = degrees * kDegreesToRadians;
    float c = std::cos(radians), s = std::sin(radians);
    auto turn = [&](fgVector2& p) {
        // Both differences are taken before p is overwritten. Around (0, 0), 90 degrees turns (1,
        // 0) into (0, 1).
        float x = p.x - anchor.x, y = p.y - anchor.y;
        p = {anchor.x + x * c - y * s, anchor.y + y * c + x * s};
    };
    for (int i = 0; i < particlesCount; ++i) {
        turn(_particles[i].pos);
        // prevPos turns as well, since PushOut measures from it and would otherwise pull particles
        // back towards their old place.
        turn(_particles[i].prevPos);
    }
}

void Fluid::MoveAllParticles(Vec2 offset) {
    for (int i = 0; i < particlesCount; ++i) {
        FluidParticle& p = _particles[i];
        p.pos = {p.pos.x + offset.x, p.pos.y + offset.y};
        p.prevPos = {p.prevPos.x + offset.x, p.prevPos.y + offset.y};
    }
}

void Fluid::AddParticleForce(int pid, Vec2 force) {
    fgVector2& f = _particles[pid].force;
    f = {f.x + force.x, f.y + force.y};
}

// Positions are stored relative to centre: a particle at (5, 3) with centre (4, 1) is saved as (1,
// 2) and loads around (10, 0) at (11, 2). Velocity, colour and springs are not stored.
FluidShapeFile Fluid::Serialize(Vec2 centre) const {
    FluidShapeFile shape;
    shape.capacity = simulationPars.capacity;
    shape.h = simulationPars.h;
    shape.restDensity = simulationPars.restDensity;
    shape.positions.reserve(size_t(particlesCount));
    for (int i = 0; i < particlesCount; ++i)
        shape.positions.push_back(Vec2{_particles[i].pos.x, _particles[i].pos.y} - centre);
    return shape;
}

// Adds to the particles already there; call RemoveAllParticles first for the shape alone.
// Parameters are set first because AddParticle checks capacity. Springs are not made here;
// RememberCurrentFluidShape does that.
void Fluid::Deserialize(const FluidShapeFile& shape, Vec2 centre) {
    simulationPars.capacity = shape.capacity;
    simulationPars.h = shape.h;
    simulationPars.restDensity = shape.restDensity;
    for (Vec2 p : shape.positions)
        AddParticle(centre + p, {0, 0}, 0, true);
}

void Fluid::Awake() {
    FluidPlugin::RegisterDebugCallback(KernelLog);
    _updateNeighboursEachIteration = true;
    _use2Iterations = true;
    // A capacity past the 16-bit slot numbers could not be named by pairs and springs.
    _slots = std::clamp(simulationPars.capacity, 1, int(UINT16_MAX) + 1);
    if (_slots != simulationPars.capacity)
        Log::Warning("fluid: capacity {} taken as {}", simulationPars.capacity, _slots);
    // Room for every pair of slots: 100 slots give 5050. At 65536 slots the figure is 2147516416,
    // above INT_MAX, hence the clamp where it is passed to the kernel as an int.
    _pairSlots = size_t(_slots) * size_t(_slots + 1) / 2;
    _particles = std::make_unique<FluidParticle[]>(size_t(_slots));
    _pairs = std::make_unique<FluidPair[]>(_pairSlots);
    _springs = std::make_unique<FluidSpring[]>(_pairSlots);
    _frameParameters = simulationPars;
    particlesCount = 0;
    FluidPlugin::FluidInit(_slots, &_frameParameters);
}

void Fluid::OnEnable() {
    // A second entry would make the static functions treat this fluid twice, for example in the
    // summed particle counts.
    if (std::find(AllEnabled.begin(), AllEnabled.end(), this) == AllEnabled.end()) AllEnabled.push_back(this);
}

void Fluid::OnDisable() { std::erase(AllEnabled, this); }

void Fluid::Update() {
    // Comes first so that the overlap queries below see where the colliders' objects are now.
    Physics2D::Instance().SyncTransforms();
    // Both half steps work from one copy, so a contact that edits simulationPars midway does not
    // change their kernel steps.
    _frameParameters = simulationPars;
    // A fluidStep of 0.02 gives two steps of 0.01, whatever time the frame took.
    float dt = fluidStep * 0.5f;
    HalfStep(dt);
    HalfStep(dt);
}

// The order matters: the kernel steps need the fresh pairs, and collisions have to move particles
// between the two steps.
void Fluid::HalfStep(float dt) {
    pairsCount =
        FluidPlugin::FluidUpdateNeighbours(_particles.get(), particlesCount, _pairs.get(),
                                           int(std::min<size_t>(_pairSlots, INT_MAX)), &_frameParameters);
    FluidPlugin::FluidStepBeforeCollisions(_particles.get(), particlesCount, &_frameParameters,
                                           _springs.get(), springsCount, dt);
    CollisionPass();
    FluidPlugin::FluidStepAfterCollisions(_particles.get(), particlesCount, &_frameParameters, dt,
                                          -groundCollisionsRotation.z * kDegreesToRadians);
}

void Fluid::CollisionPass() {
    // Here the collision space does the whole job: no event is raised, no contact called and no
    // particle counted.
    if (ChipmunkCollisions) {
        FluidCollisionSpace::ResolveFluidChipmunkCollisions(_particles.get(), particlesCount, simulationPars,
                                                            fluidStep);
        return;
    }
    // Runs in every half step, so the counts describe the latest half step and not the sum of the
    // frame.
    _collidedParticles.clear();
    _inCollisionPass = true;
    StartCollisions.Raise(*this);
    // By index: a contact call may register another contact.
    for (size_t i = 0; i < _knownColliders.size(); ++i)
        if (IFluidCollider* contact = _knownColliders[i].Live()) contact->StartCollisions(*this);
    if (EnableCollisions) {
        Physics2D& physics = Physics2D::Instance();
        QueryFilter2D filter{Layers::Mask(Layers::Default), true};
        for (int slot = 0; slot < particlesCount; ++slot) {
            // The reference holds even if a contact adds particles, because the buffer is not
            // reallocated after Awake. The loop rereads particlesCount, so such particles are
            // tested too.
            FluidParticle& p = _particles[slot];
            int found = physics.OverlapCircle({p.pos.x, p.pos.y}, _findCollisionR, hits, filter);
            for (int h = 0; h < found; ++h) {
                Collider2D* collider = hits[size_t(h)];
                // Triggers report the particle without moving it; solid colliders push it out.
                // Both kinds go on to the contact call and the count.
                if (collider->IsTrigger())
                    FoundCollission.Raise(*this, slot, collider);
                else
                    PushOut(p, *collider);
                if (IFluidCollider* contact = Registered(collider)) contact->OnCollision(*this, slot);
                CountCollision(collider);
            }
        }
    }
    EndCollisions.Raise(*this);
    for (size_t i = 0; i < _knownColliders.size(); ++i)
        if (IFluidCollider* contact = _knownColliders[i].Live()) contact->EndCollisions(*this);
    // Cleared once the list is no longer being walked, so contacts removed during the pass can now
    // be erased.
    _inCollisionPass = false;
    DropGoneContacts();
}

// Moves a particle that is closer to the surface than _realCollisionR out to that distance, along
// the line from the closest surface point.
void Fluid::PushOut(FluidParticle& particle, const Collider2D& collider) const {
    Vec2 position{particle.pos.x, particle.pos.y};
    Vec2 closest = collider.ClosestPoint(position);
    Vec2 d = position - closest;
    float s = d.SqrLength();
    // No distance means the particle is on or inside the collider and has no direction out, so its
    // previous position supplies one. If that is inside too, the particle is frozen, and
    // AddParticle may reuse its slot.
    if (s < FLT_EPSILON) {
        Vec2 previous{particle.prevPos.x, particle.prevPos.y};
        closest = collider.ClosestPoint(previous);
        d = previous - closest;
        if (d.SqrLength() < FLT_EPSILON) {
            particle.freezed = 1;
            return;
        }
        // Any value inside the keep-out band: the particle tunnelled in and must come out.
        s = std::min(_realCollisionR * 0.5f, _realCollisionR * _realCollisionR * 0.5f);
    }
    // Written as a negation so that a NaN distance also leaves the particle alone.
    if (!(s > FLT_EPSILON && s < _realCollisionR * _realCollisionR)) return;
    Vec2 target = closest + d / std::sqrt(d.SqrLength()) * _realCollisionR;
    Vec2 previous{particle.prevPos.x, particle.prevPos.y};
    // friction is the share of the way kept: 1 reaches the target, 0 returns to the previous
    // position, and 0.5 from (0, 1) to (1, 1) stops at (0.5, 1).
    Vec2 moved = previous + (target - previous) * friction;
    particle.pos = {moved.x, moved.y};
}

// Null means no contact is called; the particle has still been pushed or reported and is counted.
IFluidCollider* Fluid::Registered(const Collider2D* collider) const {
    for (const KnownCollider& entry : _knownColliders)
        if (entry.key.Get() == collider) return entry.Live();
    return nullptr;
}

// Adds one per overlap found, so three particles touching a collider give 3. A linear search does,
// as the list holds just the colliders hit in this pass.
void Fluid::CountCollision(Collider2D* collider) {
    for (auto& entry : _collidedParticles)
        if (entry.first == collider) {
            ++entry.second;
            return;
        }
    _collidedParticles.emplace_back(collider, 1);
}

} // namespace rb
