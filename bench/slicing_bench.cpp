// A straight slice through a sprite polygon of 64 points (a circle of radius 100): the cut, the
// callbacks and the two pieces made with their meshes, colliders and bodies. The pieces' convex
// shapes are built as the physics world would build them, in the second benchmark.

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/slicing/RegisterSlicingComponents.h"
#include "engine/slicing/Slicable2D.h"
#include "engine/slicing/SpriteSlicer.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace rb;

constexpr int kPoints = 64;

Object* MakeCircle(Scene& scene) {
    Object* o = scene.CreateObject("Circle");
    std::vector<Vec2> ring;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kPoints;
        ring.push_back({100 * std::cos(a), 100 * std::sin(a)});
    }
    o->AddComponent<PolygonCollider2D>()->SetPath(0, ring);
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<Slicable2D>();
    return o;
}

void SliceCircle(benchmark::State& state, bool buildShapes) {
    RegisterPhysics2DComponents();
    RegisterRenderComponents();
    RegisterSlicingComponents();
    HeadlessRunner runner;
    Scene& scene = *Engine::Instance().Scenes().CreateScene("Bench");
    for (auto _ : state) {
        state.PauseTiming();
        MakeCircle(scene);
        state.ResumeTiming();
        std::vector<SliceResult> results = SpriteSlicer::SliceAll({{-150, 7}, {150, -3}});
        if (buildShapes)
            for (const Handle<Object>& piece : results.at(0).pieces)
                benchmark::DoNotOptimize(piece.Get()->GetComponent<PolygonCollider2D>()->ConvexPieces());
        state.PauseTiming();
        for (const Handle<Object>& piece : results.at(0).pieces)
            Object::Destroy(piece.Get());
        runner.Step();
        state.ResumeTiming();
    }
    Engine::Reset();
}

void BM_StraightSlice64(benchmark::State& state) { SliceCircle(state, false); }
void BM_StraightSlice64WithPhysicsShapes(benchmark::State& state) { SliceCircle(state, true); }

BENCHMARK(BM_StraightSlice64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StraightSlice64WithPhysicsShapes)->Unit(benchmark::kMicrosecond);

} // namespace
