#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/RecordCodec.h"
#include "physics/flock_kernel/FlockKernel.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace rb {

class Collider2D;
class Object;
class Sprite;
class SpriteRenderer;

// A flock of boids swimming in a rectangle: spawned inside a 2D collider area, stepped by the
// flock kernel once per frame (not by the frame's length), wrapped over to the opposite edge when
// they leave, and drawn as one sprite per boid turned toward its motion.
class Boid : public Component {
public:
    static constexpr int kMaxAvoids = 200;

    // Every enabled flock, in order of enabling.
    static const std::vector<Boid*>& AllEnabled();

    std::vector<Handle<SpriteRenderer>> boidsToCreate;  // one template per kind of boid
    std::vector<int> boidsCounts;                       // paired with boidsToCreate by index
    std::vector<BoidParticle> boids;                    // capacity long; scripts may move boids
    std::vector<BoidAvoid> avoids;                      // kMaxAvoids long
    std::vector<Handle<SpriteRenderer>> boidsRenderers; // the sprite of boid k at position k
    std::set<int> removedBoids;
    int boidsCount = 0;
    int avoidsCount = 0;
    std::vector<Handle<Object>> avoidsObjects; // their positions are the flee points
    BoidSimulationPars simulationPars;
    float timeStep = 0.15f;         // handed to the kernel, which does not use it
    Handle<Collider2D> boidsBounds; // optional: spawn area and wrap rectangle

    // The new boid's id, or -1 when the flock is full.
    int AddBoid(Vec2 position, Vec2 velocity);
    // The index of every boid in use, not removed, within `radius` of `point`, in array order.
    void ForEachBoidInCircle(Vec2 point, float radius, const std::function<void(uint16_t)>& action) const;
    // Removal is final: the sprite shrinks away over 0.1 s and the boid is parked out of play.
    void RemoveBoid(int id);
    std::shared_ptr<Sprite> GetBoidSprite(int id) const;
    void Clear();
    static void ClearAll();
    static void ForEach(const std::function<void(Boid&, int)>& action);
    // A random point of the wrap rectangle inside `area` (20 tries), else one within 2000 of the origin.
    Vec2 GetRandomPos(const Collider2D* area) const;

    const Bounds& WrapBounds() const { return _bb; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Wrap(BoidParticle& boid) const;
    void FollowWithSprite(int id);

    Handle<Collider2D> _collider2d;
    Bounds _bb;
    BoidSimulationPars stepParameters; // copied afresh each frame, kept still while the kernel reads it
};

template <> struct FieldCodec<BoidSimulationPars> {
    static bool Read(const DataNode& n, BoidSimulationPars& out, LoadContext& ctx) {
        using P = BoidSimulationPars;
        return ReadRecord(
            n, out, ctx, RecordMember{"capacity", &P::capacity},
            RecordMember{"friendRadius", &P::friendRadius}, RecordMember{"crowdRadius", &P::crowdRadius},
            RecordMember{"avoidRadius", &P::avoidRadius}, RecordMember{"coheseRadius", &P::coheseRadius},
            RecordMember{"maxSpeed", &P::maxSpeed}, RecordMember{"noiseAmp", &P::noiseAmp},
            RecordMember{"alignWeight", &P::alignWeight}, RecordMember{"crowdWeight", &P::crowdWeight},
            RecordMember{"avoidWeight", &P::avoidWeight}, RecordMember{"coheseWeight", &P::coheseWeight});
    }
};

} // namespace rb
