// Heap allocations per frame of steady play, counted by the operator new of this binary: the real game
// headless (boot, main scene, the first level waiting for a tap) drawn with software GL. The frame is
// split where drawing begins: game logic, engine hooks and the UI's passes come before it.
#include "blocks/BlockComponents.h"
#include "core/CoreComponents.h"
#include "core/Game.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/files/DataFolder.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/Render.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/vantrel/RegisterVantrelComponents.h"
#include "engine/vantrel/Vantrel.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <unistd.h>

namespace {
std::atomic<int64_t> allocationCount{0};
std::atomic<int64_t> allocatedBytes{0};
} // namespace

// The replacements pair malloc with free; GCC cannot see that new and delete here are ours.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace rb;

namespace {

// Runs frames under the benchmark's loop and reports the allocations they made, before drawing and in all.
void MeasureFrames(benchmark::State& state, const std::function<void()>& frame) {
    int64_t beforeDrawing = 0, frameStart = 0;
    Engine::Instance().AddHook(FramePhase::AfterLateUpdate,
                               [&] { beforeDrawing += allocationCount - frameStart; });
    int64_t count = allocationCount, bytes = allocatedBytes;
    for (auto _ : state) {
        frameStart = allocationCount;
        frame();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocationCount - count) / frames;
    state.counters["allocs_before_drawing"] = static_cast<double>(beforeDrawing) / frames;
    state.counters["bytes_per_frame"] = static_cast<double>(allocatedBytes - bytes) / frames;
}

void BM_SteadyPlayAllocations(benchmark::State& state) {
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterVantrelComponents();
    RegisterPhysics2DComponents();
    RegisterPhysics3DComponents();
    RegisterCoreComponents();
    RegisterBlockComponents();
    std::string error;
    WindowSettings settings;
    settings.headless = true;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Random::InitState(1);
    Render::Instance();
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("riddlebox-alloc-bench-" + std::to_string(::getpid()));
    DataFolder::SetPath(data);
    VantrelConfig sdk = VantrelConfig::ForContent(Assets::ContentRoot());
    sdk.dataFolder = data;
    Vantrel::Instance().Start(sdk);
    Engine::Instance().Scenes().LoadScene("Boot", LoadSceneMode::Single);
    for (int frame = 0; frame < 600; ++frame) { // boot, the first level, its fade-in, and a settled second
        Engine::Instance().Frame(HeadlessRunner::kFrameTime);
        window->Present();
    }
    if (!Game::Instance() || Game::Instance()->CurrentState != GameState::LevelIsWaiting)
        state.SkipWithError("the first level did not start");
    MeasureFrames(state, [&] {
        Engine::Instance().Frame(HeadlessRunner::kFrameTime);
        window->Present();
    });
    Engine::Reset();
    window.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SteadyPlayAllocations)->Iterations(300);

} // namespace
