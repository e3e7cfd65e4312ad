#pragma once

#include "engine/math/Color.h"

#include <string>

namespace rb {

// Small data records scenes and tools carry; no game rule reads them.

struct ColorScheme {
    Color topColor = Color::White();
    Color bottomColor = Color::White();
};

struct LevelSettings {
    std::string sceneName = "common_level";
    int fruitsAtStart = 5;
    int stubsCount = 3;
    int stubsAtStart = 0;
    float extraFruitK = 1;
    int sizeToExplode = 4;
    int extraFruitsAfterExplosion = 2;

    static LevelSettings Create() { return {}; }
};

// A value with its starting point: Value is InitialValue again each time the record is loaded.
template <class T> struct ValueAsset {
    T InitialValue{};
    T Value{};
    void OnLoaded() { Value = InitialValue; }
};
using IntValue = ValueAsset<int>;
using FloatValue = ValueAsset<float>;
using StringValue = ValueAsset<std::string>;

} // namespace rb
