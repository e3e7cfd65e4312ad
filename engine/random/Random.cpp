#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>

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

Vec2 LocalRandom::OnUnitCircle() {
    const float angle = Range(0.0f, 6.2831853f);
    return {std::cos(angle), std::sin(angle)};
}

Vec2 LocalRandom::InsideUnitCircle() {
    // The square root spreads the points evenly over the area, not bunched at the centre.
    return OnUnitCircle() * std::sqrt(Value());
}

Vec3 LocalRandom::OnUnitSphere() {
    // Uniform height and angle give a uniform sphere (Archimedes).
    const float z = Range(-1.0f, 1.0f), angle = Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 LocalRandom::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

LocalRandom& Random::Global() {
    static LocalRandom global(5489u);
    return global;
}

} // namespace rb
