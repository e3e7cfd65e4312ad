/*
 * Runs a flock of particles and moves one sprite per particle after them. Awake fixes the area and
 * allocates the arrays, Start spawns the boids, and each Update gathers the points to flee, wraps
 * and parks particles, advances the simulation and then places the sprites. A boid's id is its
 * index in both boids and boidsRenderers, so removal only records the id in removedBoids and never
 * shifts the arrays. Enabled flocks are also kept in a shared list for the static methods.
 */
#include "physics/flock/Boid.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/ObjectTweens.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {

// A local static is built on first use, so the list exists however early a flock asks for it.
std::vector<Boid*>& EnabledFlocks() {
    static std::vector<Boid*> flocks;
    return flocks;
}

constexpr int kSpawnTries = 20;
constexpr float kLostSpawnRadius = 2000;
constexpr float kWrapInset = 3;
constexpr float kParkOffset = 1000;
constexpr float kTurnShare = 0.1f;
constexpr float kShrinkSeconds = 0.1f;

// Over one edge, back in 3 units from the opposite one, plus the overshoot.
float WrapAxis(float v, float lo, float hi) {
    // With edges 0 and 100, 102 becomes 0 + 2 + 3 = 5 and -4 becomes 100 - 4 - 3 = 93.
    if (v > hi) v = lo + (v - hi) + kWrapInset;
    if (v < lo) v = hi + (v - lo) - kWrapInset;
    return v;
}

} // namespace

const std::vector<Boid*>& Boid::AllEnabled() { return EnabledFlocks(); }

void Boid::Awake() {
    _collider2d = GetComponent<Collider2D>();
    if (const Camera* camera = Camera::Main())
        _bb = Bounds::FromMinMax(camera->ViewportToWorldPoint({0, 0, 0}),
                                 camera->ViewportToWorldPoint({1, 1, 1}));
    // An assigned boidsBounds replaces both the camera's view and the object's own collider.
    if (boidsBounds) {
        _bb = boidsBounds->GetBounds();
        _collider2d = boidsBounds;
    }
    // The grid holds 16-bit boid positions, so no flock can be larger.
    int capacity = std::clamp(simulationPars.capacity, 0, 65536);
    boids.assign(size_t(capacity), BoidParticle{});
    avoids.assign(kMaxAvoids, BoidAvoid{});
    boidsCount = avoidsCount = 0;
    stepParameters = simulationPars;
    BoidsInit(capacity, &stepParameters);
}

void Boid::OnEnable() { EnabledFlocks().push_back(this); }

void Boid::OnDisable() {
    auto& flocks = EnabledFlocks();
    flocks.erase(std::remove(flocks.begin(), flocks.end(), this), flocks.end());
}

void Boid::Start() {
    const size_t kinds = std::min(boidsToCreate.size(), boidsCounts.size());
    for (size_t kind = 0; kind < kinds; ++kind) {
        SpriteRenderer* templ = boidsToCreate[kind].Get();
        for (int n = 0; n < boidsCounts[kind]; ++n) {
            int id = AddBoid(GetRandomPos(_collider2d.Get()), {0, 0});
            if (id < 0 || !templ || int(boidsRenderers.size()) > id) continue;
            SpriteRenderer* renderer = templ;
            // The first boid of a kind uses the template's own renderer and the rest get clones,
            // so a count of 5 makes 4 copies.
            if (n > 0)
                renderer =
                    Object::Instantiate(templ->GetObject(), &GetObject())->GetComponent<SpriteRenderer>();
            boidsRenderers.push_back(renderer);
        }
    }
}

void Boid::Update() {
    // The flee array has room for kMaxAvoids points; objects gone since the scene loaded flee nothing.
    avoidsCount = 0;
    for (const Handle<Object>& avoid : avoidsObjects) {
        if (avoidsCount == kMaxAvoids) break;
        if (const Object* object = avoid.Get()) {
            Vec3 p = object->GetTransform().Position();
            avoids[size_t(avoidsCount++)] = BoidAvoid{{p.x, p.y}};
        }
    }
    for (int k = 0; k < boidsCount; ++k)
        Wrap(boids[size_t(k)]);
    // Parks removed boids far away, spaced along a diagonal: with a friendRadius of 10, id 3 goes
    // to (1030, 1030) and id 4 to (1040, 1040), more than a friendRadius apart. This has to follow
    // the wrapping, which would bring them back, and is repeated each frame because the step still
    // moves them.
    for (int id : removedBoids) {
        float b = simulationPars.friendRadius * float(id) + kParkOffset;
        boids[size_t(id)].pos[0] = boids[size_t(id)].pos[1] = b;
    }
    stepParameters = simulationPars;
    BoidsUpdate(boids.data(), boidsCount, &stepParameters, avoids.data(), avoidsCount, timeStep);
    for (int id = 0; id < boidsCount; ++id)
        FollowWithSprite(id);
}

void Boid::Wrap(BoidParticle& boid) const {
    Vec3 lo = _bb.Min(), hi = _bb.Max();
    boid.pos[0] = WrapAxis(boid.pos[0], lo.x, hi.x);
    boid.pos[1] = WrapAxis(boid.pos[1], lo.y, hi.y);
}

void Boid::FollowWithSprite(int id) {
    // A removed boid's sprite stays where it was while it shrinks, not at the parking place.
    if (id >= int(boidsRenderers.size()) || removedBoids.count(id)) return;
    SpriteRenderer* renderer = boidsRenderers[size_t(id)].Get();
    if (!renderer) return;
    const BoidParticle& boid = boids[size_t(id)];
    Transform& t = renderer->GetTransform();
    t.SetPosition({boid.pos[0], boid.pos[1], t.Position().z});
    Vec3 up = t.Up();
    // Turns a tenth of the way per frame: up (0, 1) with move (1, 0) gives (0.1, 0.9). A zero sum
    // has no direction and is skipped.
    Vec3 turned = up + (Vec3{boid.move[0], boid.move[1], 0} - up) * kTurnShare;
    if (turned.SqrLength() > 0) t.SetUp(turned);
}

int Boid::AddBoid(Vec2 position, Vec2 velocity) {
    // The array never grows, so a full flock refuses the boid with -1.
    if (boidsCount >= int(boids.size())) return -1;
    int id = boidsCount++;
    BoidParticle& boid = boids[size_t(id)];
    boid = BoidParticle{};
    boid.index = uint16_t(id);
    boid.pos[0] = position.x, boid.pos[1] = position.y;
    boid.move[0] = velocity.x, boid.move[1] = velocity.y;
    float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    // A boid at rest keeps the default moveNormal, which avoids dividing by zero.
    if (length > 0) boid.moveNormal[0] = velocity.x / length, boid.moveNormal[1] = velocity.y / length;
    return id;
}

void Boid::ForEachBoidInCircle(Vec2 point, float radius, const std::function<void(uint16_t)>& action) const {
    for (int k = 0; k < boidsCount; ++k) {
        // The set is looked up afresh for each boid, so the action may call RemoveBoid, as Mouth
        // does.
        if (removedBoids.count(k)) continue;
        const BoidParticle& boid = boids[size_t(k)];
        float dx = boid.pos[0] - point.x, dy = boid.pos[1] - point.y;
        if (dx * dx + dy * dy <= radius * radius) action(boid.index);
    }
}

void Boid::RemoveBoid(int id) {
    // The insert fails for an id already removed, so the shrinking starts only once.
    if (id < 0 || id >= boidsCount || !removedBoids.insert(id).second) return;
    if (id >= int(boidsRenderers.size())) return;
    if (SpriteRenderer* renderer = boidsRenderers[size_t(id)].Get()) {
        // Held as a handle because the object may be gone before the tween ends.
        Handle<Object> sprite = &renderer->GetObject();
        ScaleTo(renderer->GetObject(), {0, 0, 0}, kShrinkSeconds).OnComplete([sprite] {
            if (Object* o = sprite.Get()) o->SetActive(false);
        });
    }
}

std::shared_ptr<Sprite> Boid::GetBoidSprite(int id) const {
    if (id < 0 || id >= int(boidsRenderers.size())) return nullptr;
    const SpriteRenderer* renderer = boidsRenderers[size_t(id)].Get();
    return renderer ? renderer->sprite : nullptr;
}

void Boid::Clear() { boidsCount = avoidsCount = 0; }

void Boid::ClearAll() {
    for (Boid* flock : EnabledFlocks())
        flock->boidsCount = 0;
}

void Boid::ForEach(const std::function<void(Boid&, int)>& action) {
    // A copy: the action may enable or disable flocks.
    std::vector<Boid*> flocks = EnabledFlocks();
    for (size_t i = 0; i < flocks.size(); ++i)
        action(*flocks[i], int(i));
}

Vec2 Boid::GetRandomPos(const Collider2D* area) const {
    if (area) {
        Vec3 lo = _bb.Min(), hi = _bb.Max();
        // The collider may fill only part of the box, so random points are tried until one lies
        // inside. After 20 misses, or with no area, the boid lands anywhere within 2000 units of
        // the origin.
        for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
            Vec2 p{Random::Range(lo.x, hi.x), Random::Range(lo.y, hi.y)};
            if (area->OverlapPoint(p)) return p;
        }
    }
    return Random::InsideUnitCircle() * kLostSpawnRadius;
}

} // namespace rb
