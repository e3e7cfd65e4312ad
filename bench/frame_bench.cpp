// One engine frame with a level-sized scene: 300 objects with two components each and 2000 tweens.
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <cmath>

using namespace rb;

namespace {

// Turns its object a little every frame, like an idle wobble.
struct Spinner : Component {
    float phase = 0;
    void Update() override {
        phase += 0.05f;
        GetTransform().SetLocalEulerAngles({0, 0, std::sin(phase) * 10});
    }
};

// Polls something on its own object every frame, like a completion condition.
struct Watcher : Component {
    bool seen = false;
    void Update() override { seen = GetTransform().Position().y > 100 && GetComponent<Spinner>() != nullptr; }
};

void BM_Frame(benchmark::State& state) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Bench");
    Tweens::Instance().SetCapacity(2000);
    for (int i = 0; i < 300; ++i) {
        Object* o = scene->CreateObject("Item");
        o->GetTransform().SetPosition({static_cast<float>(i % 20) * 16, static_cast<float>(i / 20) * 16, 0});
        o->AddComponent<Spinner>();
        o->AddComponent<Watcher>();
    }
    float sink = 0;
    for (int i = 0; i < 2000; ++i)
        Tweens::Instance()
            .Value(0.0f, 1.0f, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopMode::PingPong)
            .SetSetter([&sink](float v) {
                sink += v;
                return true;
            });
    runner.Step(); // starts
    for (auto _ : state) {
        Engine::Instance().Frame(HeadlessRunner::kFrameTime);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["tweens"] = Tweens::Instance().RunningCount();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

} // namespace
