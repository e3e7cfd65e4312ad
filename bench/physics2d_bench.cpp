// Step time of the 2D world with 500 dynamic bodies (boxes and circles of 8..16 units) falling
// into a 320 x 568 container, as a view of the game would hold them, beside the same scene built
// on Box2D directly (the Raw cases) so the wrapper's share comes out of one run. Then the query
// pattern of a fluid: per particle two radius-2 circle overlaps a frame, a closest point on each hit.

#include "CountedAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace rb;

// Allocations per iteration since start, for the loop that just ran.
double AllocationsPerIteration(const benchmark::State& state, long long start) {
    return static_cast<double>(bench::allocationCount - start) / static_cast<double>(state.iterations());
}

constexpr int kBodies = 500;
constexpr float kStep = 0.02f;
constexpr int kActiveSteps = 150; // the pile is rebuilt after this many steps
constexpr int kSettleSteps = 3000;

struct WallSpec {
    Vec2 at, size;
};
constexpr WallSpec kWalls[] = {{{0, -294}, {340, 20}}, {{-170, 0}, {20, 600}}, {{170, 0}, {20, 600}}};

Vec2 BodyPosition(int i) {
    return {-140.0f + static_cast<float>(i % 20) * 14.5f, -250.0f + static_cast<float>(i / 20) * 22.0f};
}
bool IsCircle(int i) { return i % 2 != 0; }
float CircleRadius(int i) { return 4.0f + static_cast<float>(i % 5); }
Vec2 BoxSize(int i) { return {8.0f + static_cast<float>(i % 7), 12}; }

std::vector<Rigidbody2D*> BuildPile(bool allowSleep) {
    std::vector<Rigidbody2D*> bodies;
    Scene& scene = *Engine::Instance().Scenes().CreateScene("Bench");
    for (const WallSpec& wall : kWalls) {
        Object* o = scene.CreateObject("Wall");
        o->GetTransform().SetPosition({wall.at.x, wall.at.y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize(wall.size);
    }
    for (int i = 0; i < kBodies; ++i) {
        Object* o = scene.CreateObject("Body" + std::to_string(i));
        o->GetTransform().SetPosition({BodyPosition(i).x, BodyPosition(i).y, 0});
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetSleepingAllowed(allowSleep);
        bodies.push_back(body);
        if (IsCircle(i)) {
            o->AddComponent<CircleCollider2D>()->SetRadius(CircleRadius(i));
        } else {
            o->AddComponent<BoxCollider2D>()->SetSize(BoxSize(i));
        }
    }
    return bodies;
}

// The same pile straight on Box2D, with the wrapper's scale, iterations, mass of 1 and angular drag.
std::unique_ptr<b2World> BuildRawPile(bool allowSleep) {
    constexpr float k = 1.0f / Physics2D::kUnitsPerMeter;
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    for (const WallSpec& wall : kWalls) {
        b2BodyDef def;
        def.position = {wall.at.x * k, wall.at.y * k};
        b2PolygonShape shape;
        shape.SetAsBox(wall.size.x * 0.5f * k, wall.size.y * 0.5f * k);
        world->CreateBody(&def)->CreateFixture(&shape, 1);
    }
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {BodyPosition(i).x * k, BodyPosition(i).y * k};
        def.allowSleep = allowSleep;
        def.angularDamping = 0.05f;
        b2Body* body = world->CreateBody(&def);
        b2FixtureDef fixture;
        fixture.friction = 0.4f;
        fixture.density = 1;
        b2CircleShape circle;
        b2PolygonShape box;
        if (IsCircle(i)) {
            circle.m_radius = CircleRadius(i) * k;
            fixture.shape = &circle;
        } else {
            box.SetAsBox(BoxSize(i).x * 0.5f * k, BoxSize(i).y * 0.5f * k);
            fixture.shape = &box;
        }
        body->CreateFixture(&fixture);
        b2MassData mass;
        body->GetMassData(&mass);
        mass.I *= 1.0f / mass.mass;
        mass.mass = 1;
        body->SetMassData(&mass);
    }
    return world;
}

void RawStep(b2World& world) { world.Step(kStep, 8, 3); }

// The first 3 s after the drop: everything moves and collides. The pile is rebuilt (untimed)
// every 150 steps so each measured step sees an active pile.
void BM_Step500Active(benchmark::State& state) {
    std::optional<HeadlessRunner> runner;
    int steps = 0;
    for (auto _ : state) {
        if (steps % kActiveSteps == 0) {
            state.PauseTiming();
            runner.reset();
            runner.emplace();
            BuildPile(false);
            Physics2D::Instance().SyncTransforms();
            state.ResumeTiming();
        }
        Physics2D::Instance().Simulate(kStep);
        ++steps;
    }
    state.counters["bodies"] = kBodies;
}
BENCHMARK(BM_Step500Active)->Unit(benchmark::kMicrosecond);

void BM_RawStep500Active(benchmark::State& state) {
    std::unique_ptr<b2World> world;
    int steps = 0;
    for (auto _ : state) {
        if (steps % kActiveSteps == 0) {
            state.PauseTiming();
            world = BuildRawPile(false);
            state.ResumeTiming();
        }
        RawStep(*world);
        ++steps;
    }
    state.counters["bodies"] = kBodies;
}
BENCHMARK(BM_RawStep500Active)->Unit(benchmark::kMicrosecond);

// The same pile a minute later, every body asleep: the steady cost once a level has settled.
void BM_Step500Settled(benchmark::State& state) {
    HeadlessRunner runner;
    std::vector<Rigidbody2D*> bodies = BuildPile(true);
    for (int i = 0; i < kSettleSteps; ++i)
        Physics2D::Instance().Simulate(kStep);
    const long long allocationsBefore = bench::allocationCount;
    for (auto _ : state)
        Physics2D::Instance().Simulate(kStep);
    state.counters["allocs"] = AllocationsPerIteration(state, allocationsBefore);
    state.counters["bodies"] = kBodies;
    int asleep = 0;
    for (const Rigidbody2D* body : bodies)
        asleep += body->IsSleeping();
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_Step500Settled)->Unit(benchmark::kMicrosecond);

void BM_RawStep500Settled(benchmark::State& state) {
    std::unique_ptr<b2World> world = BuildRawPile(true);
    for (int i = 0; i < kSettleSteps; ++i)
        RawStep(*world);
    for (auto _ : state)
        RawStep(*world);
    state.counters["bodies"] = kBodies;
    int asleep = 0;
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        asleep += b->GetType() == b2_dynamicBody && !b->IsAwake();
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_RawStep500Settled)->Unit(benchmark::kMicrosecond);

// Static colliders spread over the view (boxes, circles and triangles, some rotated, every
// fifth a trigger) and particles scattered over it; each frame one collider is dragged a little
// and every particle runs two overlap circles of radius 2 on "Default", triggers included, into
// 10 slots, with the closest point of every hit.
void BM_FluidQueries(benchmark::State& state) {
    const int particleCount = static_cast<int>(state.range(0));
    const int colliderCount = static_cast<int>(state.range(1));
    HeadlessRunner runner;
    Scene& scene = *Engine::Instance().Scenes().CreateScene("Bench");
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-160, 160), y(-284, 284), angle(0, 360), size(10, 40);
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < colliderCount; ++i) {
        Object* o = scene.CreateObject("Collider" + std::to_string(i));
        o->GetTransform().SetPosition({x(random), y(random), 0});
        o->GetTransform().SetEulerAngles({0, 0, angle(random)});
        Collider2D* collider = nullptr;
        if (i % 3 == 0) {
            auto* box = o->AddComponent<BoxCollider2D>();
            box->SetSize({size(random), size(random)});
            collider = box;
        } else if (i % 3 == 1) {
            auto* circle = o->AddComponent<CircleCollider2D>();
            circle->SetRadius(size(random) * 0.5f);
            collider = circle;
        } else {
            auto* polygon = o->AddComponent<PolygonCollider2D>();
            const float s = size(random);
            polygon->SetPath(0, {{-s, -s}, {s, -s}, {0, s}});
            collider = polygon;
        }
        collider->SetTrigger(i % 5 == 0);
        colliders.push_back(collider);
    }
    std::vector<Vec2> particles;
    for (int i = 0; i < particleCount; ++i)
        particles.push_back({x(random), y(random)});
    Physics2D& physics = Physics2D::Instance();
    physics.SyncTransforms();
    const QueryFilter2D filter{Layers::Mask(Layers::Default), true};
    Collider2D* hits[10];
    Transform& dragged = colliders.front()->GetTransform();
    int frame = 0;
    double hitCount = 0;
    const long long allocationsBefore = bench::allocationCount;
    for (auto _ : state) {
        dragged.SetPosition({static_cast<float>(frame++ % 40) - 20, 0, 0});
        Vec2 pushed;
        for (int pass = 0; pass < 2; ++pass)
            for (const Vec2& p : particles) {
                const int n = physics.OverlapCircle(p, 2, hits, filter);
                for (int i = 0; i < n; ++i)
                    pushed = pushed + hits[i]->ClosestPoint(p);
                hitCount += n;
            }
        benchmark::DoNotOptimize(pushed);
    }
    state.counters["allocs"] = AllocationsPerIteration(state, allocationsBefore);
    state.counters["hitsPerFrame"] = hitCount / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FluidQueries)
    ->Args({1000, 60})
    ->Args({2000, 20})
    ->Args({2000, 60})
    ->Unit(benchmark::kMillisecond);

} // namespace
