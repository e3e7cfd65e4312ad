#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "fluid/kernel/FluidPair.h"
#include "fluid/kernel/FluidParticle.h"
#include "fluid/kernel/FluidSimulationPars.h"
#include "fluid/kernel/FluidSpring.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rb {

class Collider2D;
class IFluidCollider;
struct FluidShapeFile;

// One particle-fluid world. It owns the kernel's particle, pair and spring arrays, steps the kernel
// twice a frame with half the frame step each, and after each half step pushes the particles out of
// the scene's 2D colliders on the layer "Default" itself. Sources, constraints, looks and goals all
// act on it; the enabled worlds are listed in AllEnabled for the level controls.
class Fluid : public Component {
public:
    static constexpr int kMaxHitsPerParticle = 10;

    uint16_t __lastCluserID = 0; // kept; every particle's clusterID is 0
    static inline std::vector<Fluid*> AllEnabled;

    Event<Fluid&> StartCollisions;
    Event<Fluid&, int, Collider2D*> FoundCollission; // a particle overlaps a trigger
    Event<Fluid&> EndCollisions;

    std::vector<Color> knownColors{Color{1, 0, 0, 1}};
    Vec3 groundCollisionsRotation; // degrees; z turns the kernel's texture ground
    FluidSimulationPars simulationPars{};
    float fluidStep = 0.15f;
    float _findCollisionR = 2;
    float _realCollisionR = 1;
    bool _updateNeighboursEachIteration = true; // kept, not read
    bool _use2Iterations = true;                // always true after creation
    bool EnableCollisions = true;
    bool ChipmunkCollisions = false; // the collision space replaces the whole collision pass
    float groundTextureThreshold = 100;
    float groundTexturePadding = 0;
    float friction = 1; // share of the push-out applied

    // The live particles are slots 0 .. particlesCount - 1. The arrays never move while the world
    // exists.
    FluidParticle* particles() { return _particles.get(); }
    const FluidParticle* particles() const { return _particles.get(); }
    int particlesCount = 0;
    // Slots the arrays hold; simulationPars.capacity may be rewritten by a shape file afterwards.
    int ParticleSlots() const { return _slots; }
    const FluidPair* allPairs() const { return _pairs.get(); }
    int pairsCount = 0;
    const FluidSpring* springs() const { return _springs.get(); }
    int springsCount = 0;
    size_t PairSlots() const { return _pairSlots; }

    // Over the enabled worlds, in the order they were enabled.
    static void ChangeGravityDirection(Vec2 dir);
    static void ClearAll();
    static void ForEach(const std::function<void(Fluid&, int)>& action);
    static void SubscribeToCollisions(IFluidCollider& collider);
    static void UnsubscribeFromCollisions(IFluidCollider& collider);
    static int GetCollidedParticlesCountInAllFluids(const Collider2D* collider);

    // The contact must be a component: the world keeps a handle to it, so one destroyed while the
    // world is disabled is dropped, never called. Safe to call from inside the contact calls.
    void AddKnownCollider(IFluidCollider& collider);
    void RemoveKnownCollider(IFluidCollider& collider);
    // Particles that met the collider in the latest collision pass.
    int GetCollidedParticlesCount(const Collider2D* collider) const;

    // The slot written, or -1 when the world is full and no frozen slot may or can be reused.
    int AddParticle(Vec2 pos, Vec2 velocity, uint8_t colorID, bool emitFrozenParticles);
    void Clear() { particlesCount = 0; } // springs stay
    void RemoveAllParticles();
    void AddSpring(uint16_t a, uint16_t b);
    void AddSpringsForLink(Vec2 a, Vec2 b, float radius);
    void ForEachParticleInCircle(Vec2 pos, float radius, const std::function<void(uint16_t)>& action) const;
    // Springs for every neighbour pair at its present distance: the fluid keeps its shape elastically.
    void RememberCurrentFluidShape();
    void FreezeParticle(int pid) { _particles[pid].freezed = 1; }
    void UnfreezeParticle(int pid) { _particles[pid].freezed = 0; }
    void RotateAllParticlesAroundPoint(Vec3 anchor, float degrees);
    void MoveAllParticles(Vec2 offset);
    void AddParticleForce(int pid, Vec2 force);

    // Shape file fields 1 to 5 of the live particles, relative to centre.
    FluidShapeFile Serialize(Vec2 centre) const;
    // Takes the shape's three parameters and adds its particles at centre + each position.
    void Deserialize(const FluidShapeFile& shape, Vec2 centre);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HalfStep(float dt);
    void CollisionPass();
    void PushOut(FluidParticle& particle, const Collider2D& collider) const;
    IFluidCollider* Registered(const Collider2D* collider) const;
    void CountCollision(Collider2D* collider);
    void DropGoneContacts();

    struct KnownCollider {
        Handle<Collider2D> key;
        Handle<Component> owner; // the contact object; reads as none once it is destroyed
        IFluidCollider* contact; // the owner through its interface, used only while the owner lives
        IFluidCollider* Live() const { return owner ? contact : nullptr; }
    };

    std::unique_ptr<FluidParticle[]> _particles;
    std::unique_ptr<FluidPair[]> _pairs;
    std::unique_ptr<FluidSpring[]> _springs;
    int _slots = 0;
    size_t _pairSlots = 0;
    FluidSimulationPars _frameParameters{}; // what the kernel is given, renewed every frame
    // Registration order is call order; a handful per level, so lists beat maps.
    std::vector<KnownCollider> _knownColliders;
    bool _inCollisionPass = false; // removals wait for the pass's end, so its loops stay valid
    std::vector<std::pair<Collider2D*, int>> _collidedParticles;
    std::array<Collider2D*, kMaxHitsPerParticle> hits{};
};

} // namespace rb
