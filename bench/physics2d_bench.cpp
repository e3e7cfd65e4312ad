// Step time of the 2D world with 500 dynamic bodies (boxes and circles of 8..16 units) falling
// into a 320 x 568 container, as a view of the game would hold them.

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace rb;

constexpr int kBodies = 500;
constexpr float kStep = 0.02f;

void Wall(Scene& scene, Vec2 at, Vec2 size) {
    Object* o = scene.CreateObject("Wall");
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->AddComponent<BoxCollider2D>()->SetSize(size);
}

std::vector<Rigidbody2D*> BuildPile(bool allowSleep) {
    std::vector<Rigidbody2D*> bodies;
    Scene& scene = *Engine::Instance().Scenes().CreateScene("Bench");
    Wall(scene, {0, -294}, {340, 20});
    Wall(scene, {-170, 0}, {20, 600});
    Wall(scene, {170, 0}, {20, 600});
    for (int i = 0; i < kBodies; ++i) {
        Object* o = scene.CreateObject("Body" + std::to_string(i));
        const float x = -140.0f + static_cast<float>(i % 20) * 14.5f;
        const float y = -250.0f + static_cast<float>(i / 20) * 22.0f;
        o->GetTransform().SetPosition({x, y, 0});
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetSleepingAllowed(allowSleep);
        bodies.push_back(body);
        if (i % 2) {
            o->AddComponent<CircleCollider2D>()->SetRadius(4.0f + static_cast<float>(i % 5));
        } else {
            o->AddComponent<BoxCollider2D>()->SetSize({8.0f + static_cast<float>(i % 7), 12});
        }
    }
    return bodies;
}

// The first 3 s after the drop: everything moves and collides. The pile is rebuilt (untimed)
// every 150 steps so each measured step sees an active pile.
void BM_Step500Active(benchmark::State& state) {
    std::optional<HeadlessRunner> runner;
    int steps = 0;
    for (auto _ : state) {
        if (steps % 150 == 0) {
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

// The same pile a minute later, every body asleep: the steady cost once a level has settled.
void BM_Step500Settled(benchmark::State& state) {
    HeadlessRunner runner;
    std::vector<Rigidbody2D*> bodies = BuildPile(true);
    for (int i = 0; i < 3000; ++i)
        Physics2D::Instance().Simulate(kStep);
    for (auto _ : state)
        Physics2D::Instance().Simulate(kStep);
    state.counters["bodies"] = kBodies;
    int asleep = 0;
    for (const Rigidbody2D* body : bodies)
        asleep += body->IsSleeping();
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_Step500Settled)->Unit(benchmark::kMicrosecond);

} // namespace
