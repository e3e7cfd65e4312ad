#include "engine/random/Random.h"

namespace rb {

int LocalRandom::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine);
}

float LocalRandom::Range(float min, float max) {
    if (max <= min) return min;
    // Draw on a closed grid so both ends can come up.
    constexpr uint32_t steps = 1u << 24;
    uint32_t k = std::uniform_int_distribution<uint32_t>(0, steps)(engine);
    return min + (max - min) * (static_cast<float>(k) / static_cast<float>(steps));
}

LocalRandom& Random::Global() {
    static LocalRandom global(5489u);
    return global;
}

} // namespace rb
