// One whole frame of a fluid world (both half steps: neighbour search, kernel, and the push-out
// against the scene's 2D colliders) with 60 static colliders in a 320 x 568 view: four walls and
// 56 boxes and circles in rows the water falls through. The pool is settled for two seconds first.

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

namespace {

using namespace rb;

constexpr int kColliders = 60;

void Box(Scene& scene, Vec2 at, Vec2 size) {
    Object* o = scene.CreateObject("Box");
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->AddComponent<BoxCollider2D>()->SetSize(size);
}

void Circle(Scene& scene, Vec2 at, float radius) {
    Object* o = scene.CreateObject("Circle");
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
}

Fluid& BuildScene(int particles) {
    Scene& scene = *Engine::Instance().Scenes().CreateScene("Bench");
    Box(scene, {0, -294}, {340, 20});
    Box(scene, {0, 294}, {340, 20});
    Box(scene, {-170, 0}, {20, 600});
    Box(scene, {170, 0}, {20, 600});
    for (int i = 0; i < kColliders - 4; ++i) {
        Vec2 at{-140.f + float(i % 8) * 40.f + float((i / 8) % 2) * 20.f, -200.f + float(i / 8) * 40.f};
        if (i % 2)
            Box(scene, at, {12, 6});
        else
            Circle(scene, at, 5);
    }
    Object* o = scene.CreateObject("Fluid");
    o->SetActive(false);
    Fluid* fluid = o->AddComponent<Fluid>();
    FluidSimulationPars& p = fluid->simulationPars;
    p = {};
    p.capacity = particles;
    p.h = 6;
    p.maxDisplacement = 1;
    p.viscocityA = 0.1f;
    p.viscocityB = 0.01f;
    p.k = 0.3f;
    p.knear = 0.5f;
    p.restDensity = 2;
    p.r = 2;
    p.velocityLimit = 20;
    p.gravity = {0, -10};
    p.springK = 20;
    o->SetActive(true);
    // A block over the whole width, settling onto the obstacles and the floor.
    int perRow = 100;
    for (int i = 0; i < particles; ++i)
        fluid->AddParticle({-148.f + float(i % perRow) * 2.96f, -250.f + float(i / perRow) * 3.f}, {0, 0}, 0,
                           false);
    return *fluid;
}

// range(1) 0 skips the collider queries after settling, to show the kernel's share of the frame.
void BM_FluidWorldFrame(benchmark::State& state) {
    HeadlessRunner runner;
    Fluid& fluid = BuildScene(int(state.range(0)));
    for (int i = 0; i < 120; ++i)
        fluid.Update();
    fluid.EnableCollisions = state.range(1) != 0;
    for (auto _ : state) {
        fluid.Update();
        benchmark::DoNotOptimize(fluid.particles());
    }
    int live = 0;
    for (int i = 0; i < fluid.particlesCount; ++i)
        live += !fluid.particles()[i].freezed && std::isfinite(fluid.particles()[i].pos.y);
    state.counters["pairs_per_particle"] = double(fluid.pairsCount) / double(fluid.particlesCount);
    state.counters["unfrozen"] = live;
    state.SetItemsProcessed(int64_t(state.iterations()) * fluid.particlesCount);
}
BENCHMARK(BM_FluidWorldFrame)
    ->ArgsProduct({{300, 1000}, {1, 0}})
    ->ArgNames({"particles", "collisions"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
