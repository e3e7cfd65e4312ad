// The fluid look's refills per frame: the sprite renderer's squares with palette and atlas, the
// accumulating fill with pair midpoints, the hint dots, and the fluid checkpoints' erasure pass.
// Counters: heap allocations per frame, which must stay zero.

#include "CountedAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "fluid/Fluid.h"
#include "fluid/FluidCheckpoints.h"
#include "fluid/QuadsMesh.h"
#include "fluid/Skin.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

using namespace rb;

// A settled block of particles in a world of its own scene.
Fluid& BuildFluid(int particles) {
    Scene& scene = *Engine::Instance().Scenes().CreateScene("Bench");
    Object* o = scene.CreateObject("Fluid");
    o->SetActive(false);
    Fluid* fluid = o->AddComponent<Fluid>();
    FluidSimulationPars& p = fluid->simulationPars;
    p = {};
    p.capacity = particles;
    p.h = 6;
    p.maxDisplacement = 1;
    p.viscocityA = 0.1f;
    p.k = 0.3f;
    p.knear = 0.5f;
    p.restDensity = 2;
    p.velocityLimit = 20;
    o->SetActive(true);
    for (int i = 0; i < particles; ++i)
        fluid->AddParticle({-148.f + float(i % 100) * 2.96f, -250.f + float(i / 100) * 3.f}, {0, 0}, 0,
                           false);
    for (int i = 0; i < 10; ++i)
        fluid->Update(); // neighbour counts and pairs
    return *fluid;
}

// Runs `frame` once per iteration and reports the allocations it made.
template <class Frame> void MeasureFrames(benchmark::State& state, Frame frame) {
    frame(); // first use may size scratch once
    const long before = bench::allocationCount;
    for (auto _ : state)
        frame();
    const double perFrame = double(bench::allocationCount - before) / double(state.iterations());
    state.counters["allocations/frame"] = perFrame;
    if (perFrame > 0) state.SkipWithError("a fill allocated on the heap");
}

void BM_SpriteSquares(benchmark::State& state) {
    HeadlessRunner runner;
    Fluid& fluid = BuildFluid(int(state.range(0)));
    QuadsMesh quads(fluid.ParticleSlots(), 0);
    Skin skin;
    skin.animateRotation = true;
    skin.rotationSpeed = 30;
    const std::vector<Color> palette{{0.3f, 0.6f, 0.9f, 1}, {0.2f, 0.5f, 0.8f, 1}, {0.1f, 0.4f, 0.7f, 1}};
    MeasureFrames(state, [&] {
        quads.UpdateMeshWithColors(fluid, skin, palette);
        quads.UpdateMeshUVs(fluid, 4);
    });
    state.SetItemsProcessed(int64_t(state.iterations()) * fluid.particlesCount);
}
BENCHMARK(BM_SpriteSquares)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(4096)
    ->ArgName("particles")
    ->Unit(benchmark::kMicrosecond);

void BM_ParticlesAndPairMidpoints(benchmark::State& state) {
    HeadlessRunner runner;
    Fluid& fluid = BuildFluid(int(state.range(0)));
    QuadsMesh quads(3000, 2);
    MeasureFrames(state, [&] {
        quads.Clear();
        quads.AddFluidToMesh(fluid, 2, true);
    });
    state.counters["pairs"] = fluid.pairsCount;
}
BENCHMARK(BM_ParticlesAndPairMidpoints)
    ->Arg(300)
    ->Arg(1000)
    ->ArgName("particles")
    ->Unit(benchmark::kMicrosecond);

void BM_HintDots(benchmark::State& state) {
    QuadsMesh quads(2000, 0);
    Skin skin;
    skin.animateScale = true;
    skin.scaleAmp = 0.3f;
    std::vector<Vec3> points;
    for (int i = 0; i < 2000; ++i)
        points.push_back({float(i % 40) * 8, float(i / 40) * 8, 0});
    MeasureFrames(state, [&] { quads.UpdateMeshWithPoints(points, skin); });
}
BENCHMARK(BM_HintDots)->Unit(benchmark::kMicrosecond);

// The steady cost: particles below a grid they do not reach, so every pass looks up and erases nothing.
void BM_FluidCheckpointsPass(benchmark::State& state) {
    HeadlessRunner runner;
    Fluid& fluid = BuildFluid(int(state.range(0)));
    FluidCheckpoints checkpoints(5);
    for (float x = -150; x <= 150; x += 10)
        for (float y = 0; y <= 250; y += 10)
            checkpoints.AddCheckPoint({x, y});
    MeasureFrames(state, [&] { checkpoints.UpdateCheckPoints(nullptr); });
    state.counters["checkpoints"] = checkpoints.RemainingCount();
    state.SetItemsProcessed(int64_t(state.iterations()) * fluid.particlesCount);
}
BENCHMARK(BM_FluidCheckpointsPass)->Arg(300)->Arg(1000)->ArgName("particles")->Unit(benchmark::kMicrosecond);

} // namespace
