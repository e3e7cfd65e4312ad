#include "engine/data/DataNode.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace rb;

namespace {

// A data file from outside with many keys in one object (a touches file or a hostile record): the
// time must grow with the size, not with its square.
void BM_ParseObjectWithManyKeys(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    std::string text = "{";
    for (int i = 0; i < keys; ++i)
        text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
    text += "}";
    for (auto _ : state) {
        DataDocument doc;
        std::string error;
        benchmark::DoNotOptimize(doc.Parse(text, error));
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_ParseObjectWithManyKeys)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace
