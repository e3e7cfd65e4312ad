#pragma once

#include "engine/math/Vec3.h"

#include <cstdint>
#include <random>

namespace rb {

// A separately seeded generator, for code that must not disturb the global sequence.
class LocalRandom {
public:
    explicit LocalRandom(uint32_t seed) : engine(seed) {}
    // [min, max); min when the range is empty.
    int Range(int min, int max);
    // [min, max] inclusive.
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }
    // Uniform over the disc or ball of radius 1, or over the circle or sphere itself.
    Vec2 InsideUnitCircle();
    Vec2 OnUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    std::mt19937 engine;
};

// The global generator shared by the game.
class Random {
public:
    static void InitState(uint32_t seed) { Global() = LocalRandom(seed); }
    static int Range(int min, int max) { return Global().Range(min, max); }
    static float Range(float min, float max) { return Global().Range(min, max); }
    static float Value() { return Global().Value(); }
    static Vec2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vec2 OnUnitCircle() { return Global().OnUnitCircle(); }
    static Vec3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
    static Vec3 OnUnitSphere() { return Global().OnUnitSphere(); }

private:
    static LocalRandom& Global();
};

} // namespace rb
