/*
 * Times one 60 Hz update of many looping value tweens whose setters write into a shared float
 * array.
 */
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace rb;

namespace {

// The game's sizing: 2000 tweens running at once, each writing one float per frame.
void BM_Update2000ValueTweens(benchmark::State& state) {
    constexpr int kCount = 2000;
    Tweens tweens(kCount);
    std::vector<float> properties(kCount);
    for (int i = 0; i < kCount; ++i) {
        // Durations run from 0.5 s to 2.499 s, so the tweens drift out of phase; endless loops
        // keep the load constant.
        tweens.Value(0.0f, 1.0f, 0.5f + i * 0.001f)
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopMode::PingPong)
            .SetSetter([&properties, i](float v) { return properties[i] = v, true; });
    }
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(properties.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Update2000ValueTweens);

} // namespace
