// The fluid kernel alone, one world frame per iteration: two half steps of 0.075, each a neighbour
// search and a step, with box walls clamped in place of the world's collision pass. Scenes: a settled
// pool, a dam break, an elastic blob held by springs, and a pool with every other particle parked.
// Counters: pairs per particle, cost per particle, the neighbour search's share of a frame, heap
// allocations per frame (zero).

#include "CountedAllocations.h"
#include "fluid/kernel/FluidPlugin.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr float frameStep = 0.15f;
// Scenes restart (untimed) after this many frames, so a dam break is always breaking.
constexpr int framesPerRun = 120;

// Particles start 4 units apart (the looks draw them with radius 2) and interact within twice that;
// settled, a pool holds 10 to 17 pairs per particle, deeper pools more. The short-range variant
// interacts within 1.4 spacings, about the contact density of a rigid-particle solver.
struct Range {
    float h;
    float restDensity;
};
constexpr Range usualRange{8, 1.5f};
constexpr Range shortRange{5.6f, 0.5f};

FluidSimulationPars Pars(int capacity, Range range) {
    FluidSimulationPars pars{};
    pars.capacity = capacity;
    pars.h = range.h;
    pars.maxDisplacement = 10;
    pars.viscocityA = 0.1f;
    pars.viscocityB = 0.05f;
    pars.k = 60;
    pars.knear = 120;
    pars.restDensity = range.restDensity;
    pars.r = 1;
    pars.velocityLimit = 100;
    pars.gravity = {0, -100};
    pars.springK = 20;
    return pars;
}

enum class Kind { settledPool, damBreak, elasticBlob, halfParked };

class Scene {
public:
    Scene(int count, Kind kind, Range range)
        : count(count), pars(Pars(count, range)), particles(count), pairs(static_cast<size_t>(count) * 101),
          springs(pairs.size()) {
        // A box about as wide as a glass for small counts, as wide as the 320-unit view for large ones.
        width = std::min(320.0f, 8.0f * std::sqrt(static_cast<float>(count)));
        FluidPlugin::FluidInit(count, &pars);
        const float spacing = 4;
        const int columns = kind == Kind::damBreak ? std::max(1, static_cast<int>(width / 3 / spacing))
                                                   : std::max(1, static_cast<int>(width / spacing));
        for (int s = 0; s < count; ++s) {
            FluidParticle& p = particles[s];
            p = {};
            // A little offset per row keeps the keys distinct.
            const float x = -width / 2 + 1 + (s % columns) * spacing + 0.37f * ((s / columns) % 3);
            const float y = 1 + (s / columns) * spacing;
            p.pos = p.prevPos = {x, y};
            p.index = static_cast<uint16_t>(s);
            p.gravityK = 1;
        }
        if (kind == Kind::elasticBlob) {
            const int found = Search();
            for (int p = 0; p < found; ++p) {
                const FluidPair& pair = pairs[p];
                const float dx = particles[pair.i2].pos.x - particles[pair.i1].pos.x;
                const float dy = particles[pair.i2].pos.y - particles[pair.i1].pos.y;
                springs[springsCount++] = {std::sqrt(dx * dx + dy * dy), pair.i1, pair.i2};
            }
            // Lift the blob so it falls and squashes.
            for (FluidParticle& p : particles) {
                p.pos.y += 40;
                p.prevPos.y += 40;
            }
        }
        if (kind == Kind::settledPool || kind == Kind::halfParked)
            for (int frame = 0; frame < 400; ++frame)
                Frame();
        if (kind == Kind::halfParked)
            for (int s = 0; s < count; s += 2)
                particles[s].freezed = 1;
        start = particles;
    }

    void Restart() {
        particles = start;
        pairsCount = 0;
    }

    int Search() {
        return FluidPlugin::FluidUpdateNeighbours(particles.data(), count, pairs.data(),
                                                  static_cast<int>(pairs.size()), &pars);
    }

    void Frame() {
        for (int half = 0; half < 2; ++half) {
            const auto searchStart = std::chrono::steady_clock::now();
            pairsCount = Search();
            searchTime += std::chrono::steady_clock::now() - searchStart;
            FluidPlugin::FluidStepBeforeCollisions(particles.data(), count, &pars, springs.data(),
                                                   springsCount, frameStep / 2);
            ClampToBox();
            FluidPlugin::FluidStepAfterCollisions(particles.data(), count, &pars, frameStep / 2, 0);
        }
    }

    void FullFrame() {
        pairsCount = FluidPlugin::FluidFullStep2Iterations(
            particles.data(), count, pairs.data(), static_cast<int>(pairs.size()), &pars, frameStep, 0);
        ClampToBox();
    }

    // A run is valid only if the fluid stays whole and in its box.
    bool IsSound() const {
        for (const FluidParticle& p : particles)
            if (!p.freezed && !(std::isfinite(p.pos.x) && std::isfinite(p.pos.y) && p.pos.y >= 0 &&
                                std::abs(p.pos.x) <= width / 2))
                return false;
        return true;
    }

    int count;
    int pairsCount = 0;
    // Time spent in the neighbour search by Frame, so the search's share of a frame can be shown.
    std::chrono::steady_clock::duration searchTime{};

private:
    void ClampToBox() {
        for (FluidParticle& p : particles) {
            if (p.freezed) continue;
            p.pos.x = std::clamp(p.pos.x, -width / 2, width / 2);
            p.pos.y = std::max(p.pos.y, 0.0f);
        }
    }

    float width;
    FluidSimulationPars pars;
    std::vector<FluidParticle> particles;
    std::vector<FluidParticle> start;
    std::vector<FluidPair> pairs;
    std::vector<FluidSpring> springs;
    int springsCount = 0;
};

void Run(benchmark::State& state, Kind kind, bool wholeFrameInKernel, Range range = usualRange) {
    Scene scene(static_cast<int>(state.range(0)), kind, range);
    scene.searchTime = {};
    int frames = 0;
    long pairs = 0;
    long frameAllocations = 0;
    std::chrono::steady_clock::duration frameTime{};
    for (auto _ : state) {
        if (frames > 0 && frames % framesPerRun == 0) {
            state.PauseTiming();
            scene.Restart();
            state.ResumeTiming();
        }
        const long before = bench::allocationCount;
        const auto frameStart = std::chrono::steady_clock::now();
        if (wholeFrameInKernel)
            scene.FullFrame();
        else
            scene.Frame();
        frameTime += std::chrono::steady_clock::now() - frameStart;
        frameAllocations += bench::allocationCount - before;
        pairs += scene.pairsCount;
        ++frames;
    }
    if (!scene.IsSound()) state.SkipWithError("the fluid left its box or became not a number");
    state.counters["pairs/particle"] = static_cast<double>(pairs) / frames / scene.count;
    state.counters["time/particle"] = benchmark::Counter(
        scene.count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (!wholeFrameInKernel && frameTime.count() > 0)
        state.counters["search share"] =
            std::chrono::duration<double>(scene.searchTime) / std::chrono::duration<double>(frameTime);
    state.counters["allocs/frame"] = static_cast<double>(frameAllocations) / frames;
}

void BM_SettledPool(benchmark::State& state) { Run(state, Kind::settledPool, false); }
void BM_DamBreak(benchmark::State& state) { Run(state, Kind::damBreak, false); }
void BM_ElasticBlob(benchmark::State& state) { Run(state, Kind::elasticBlob, false); }
void BM_HalfParked(benchmark::State& state) { Run(state, Kind::halfParked, false); }
void BM_SettledPoolWholeFrameInKernel(benchmark::State& state) { Run(state, Kind::settledPool, true); }
void BM_DamBreakShortRange(benchmark::State& state) { Run(state, Kind::damBreak, false, shortRange); }

void Counts(benchmark::internal::Benchmark* b) {
    for (int count : {100, 300, 1000, 3000, 4096})
        b->Arg(count);
    b->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_SettledPool)->Apply(Counts);
BENCHMARK(BM_DamBreak)->Apply(Counts);
BENCHMARK(BM_ElasticBlob)->Apply(Counts);
BENCHMARK(BM_HalfParked)->Apply(Counts);
BENCHMARK(BM_SettledPoolWholeFrameInKernel)->Apply(Counts);
BENCHMARK(BM_DamBreakShortRange)->Apply(Counts);
