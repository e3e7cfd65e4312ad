// Heap allocations per frame of steady play, counted by the operator new of this binary: the real game
// headless (boot, main scene, the first level waiting for a tap) drawn with software GL. The frame is
// split where drawing begins: game logic, engine hooks and the UI's passes come before it.
#include "CountedAllocations.h"
#include "app/GameComponents.h"
#include "core/Game.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/files/DataFolder.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/Render.h"
#include "engine/scene/SceneManager.h"
#include "engine/vantrel/Vantrel.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <unistd.h>

using namespace rb;

namespace {

// Runs frames under the benchmark's loop and reports the allocations they made, before drawing and in all.
void MeasureFrames(benchmark::State& state, const std::function<void()>& frame) {
    int64_t beforeDrawing = 0, frameStart = 0;
    Engine::Instance().AddHook(FramePhase::AfterLateUpdate,
                               [&] { beforeDrawing += bench::allocationCount - frameStart; });
    int64_t count = bench::allocationCount, bytes = bench::allocatedBytes;
    for (auto _ : state) {
        frameStart = bench::allocationCount;
        frame();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount - count) / frames;
    state.counters["allocs_before_drawing"] = static_cast<double>(beforeDrawing) / frames;
    state.counters["bytes_per_frame"] = static_cast<double>(bench::allocatedBytes - bytes) / frames;
}

void BM_SteadyPlayAllocations(benchmark::State& state) {
    RegisterGameComponents();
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
    // The plain level list, so the boot goes straight into the first level rather than the chapter list.
    std::filesystem::create_directories(data);
    sdk.remoteConfigFile = data / "plain_remote.json";
    std::ofstream(sdk.remoteConfigFile) << R"({"game_settings": {"categories_on": 0}})";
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
