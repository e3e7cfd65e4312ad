// The fluid's texture looks over a whole frame at 320 x 568 through software GL: 1000 particles
// sloshing in a box, drawn with no look, with the liquid surface (the density splat and the quad
// that thresholds it), and with the per-camera reveal mask. The look's own cost is the difference
// from the frame without it; allocations are counted by this binary's operator new.
#include "CountedAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "fluid/Fluid.h"
#include "fluid/FluidBounds.h"
#include "fluid/FluidComponents.h"
#include "fluid/FluidDistanceFieldRenderer.h"
#include "fluid/FluidMaskRenderer2.h"
#include "fluid/FluidQuad.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

using namespace rb;

enum Look { kNoLook, kSurface, kMask };

// The error text ends here; callers get just the returned pointer.
std::shared_ptr<Material> Load(const char* path) {
    std::string error;
    return Material::Load(path, error);
}

// Builds the same camera, fluid and box for each look and adds only that look's objects, so two
// runs differ by the look alone. The setup and the settling happen before the timed loop.
void SurfaceFrame(benchmark::State& state, Look look) {
    HeadlessRunner runner;
    RegisterRenderComponents();
    RegisterFluidComponents();
    WindowSettings settings;
    settings.headless = true;
    settings.width = 320;
    settings.height = 568;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    // Without a window there is nothing to draw into, so the benchmark is reported as skipped with
    // the reason and the loop is never entered.
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene* scene = Engine::Instance().Scenes().CreateScene("Surface");
    Object* eye = scene->CreateObject("Camera");
    eye->GetTransform().SetLocalPosition({0, 0, -10});
    // Half of the 568 window height.
    eye->AddComponent<Camera>()->orthographicSize = 284;

    Object* world = scene->CreateObject("Fluid");
    // Kept inactive until the parameters and bounds are filled in, so activation sees the final
    // values, including the capacity that the 1000 particles below need.
    world->SetActive(false);
    Fluid* fluid = world->AddComponent<Fluid>();
    FluidSimulationPars& p = fluid->simulationPars;
    p.capacity = 1000;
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
    auto* bounds = world->AddComponent<FluidBounds>();
    bounds->minX = -150, bounds->maxX = 150, bounds->minY = -250, bounds->maxY = 150;
    world->SetActive(true);
    // A block of 40 columns and 25 rows, 3 apart: x runs from -120 to -3 and y from -100 to -28,
    // inside the bounds and off centre.
    for (int i = 0; i < 1000; ++i)
        fluid->AddParticle({-120.f + 3.f * float(i % 40), -100.f + 3.f * float(i / 40)}, {0, 0}, 0, false);

    if (look == kSurface) {
        Object* o = scene->CreateObject("Surface");
        o->SetActive(false);
        auto* mesh = o->AddComponent<MeshRenderer>();
        // A unit square round the origin. The uvs and colours follow the same corner order, and
        // the two triangles share the diagonal from corner 0 to corner 2.
        mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
        mesh->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->colors = {Color::White(), Color::White(), Color::White(), Color::White()};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        mesh->sharedMaterial = Load("materials/FluidSurface");
        o->AddComponent<FluidQuad>()->color = {0.3f, 0.6f, 0.9f, 1};
        auto* splat = o->AddComponent<FluidDistanceFieldRenderer>();
        splat->materialNoGPUI = Load("materials/FluidSplat");
        splat->distanceFieldParticleRadius = 6;
        o->SetActive(true);
    } else if (look == kMask) {
        auto white = Texture::Create(1, 1);
        white->SetPixel(0, 0, Color::White());
        Object* picture = scene->CreateObject("Picture");
        // One white pixel stretched by 300 serves as the picture to reveal.
        picture->GetTransform().SetLocalScale({300, 300, 1});
        auto* sprite = picture->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Create(white, SpriteSettings{});
        // Switched off so that the mask gets its level and material before it becomes active.
        picture->SetActive(false);
        auto* mask = picture->AddComponent<FluidMaskRenderer2>();
        mask->level = sprite;
        mask->material = Load("materials/FluidMaskBlob");
        picture->SetActive(true);
    }
    // Settle, then slosh the water from side to side while measuring.
    runner.Step(120);
    // Completes the drawing left from settling, so the first measured frame does not pay for it.
    Render::Finish();
    int frame = 0;
    // Read after setup and settling, which leaves their allocations out of the average.
    const int64_t before = bench::allocationCount;
    for (auto _ : state) {
        ++frame;
        // The sideways pull flips at each multiple of 60 frames: frames 1 to 59 pull left, 60 to
        // 119 right, 120 to 179 left again.
        fluid->simulationPars.gravity = {(frame / 60) % 2 ? 10.f : -10.f, -10};
        runner.Step();
        // Inside the timing on purpose: each frame is charged for its own rendering, not just for
        // issuing it.
        Render::Finish();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount - before) / static_cast<double>(state.iterations());
    // The engine's scene goes first, while the window its renderers drew into still exists.
    Engine::Reset();
    window.reset();
}

void BM_FluidFrameWithoutALook(benchmark::State& state) { SurfaceFrame(state, kNoLook); }
void BM_FluidFrameWithTheSurface(benchmark::State& state) { SurfaceFrame(state, kSurface); }
void BM_FluidFrameWithTheRevealMask(benchmark::State& state) { SurfaceFrame(state, kMask); }
// The fixed count gives all three looks the same 300 frames of sloshing, so their times can be
// subtracted from one another.
BENCHMARK(BM_FluidFrameWithoutALook)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_FluidFrameWithTheSurface)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_FluidFrameWithTheRevealMask)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
