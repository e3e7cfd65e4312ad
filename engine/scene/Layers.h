#pragma once

#include <string>
#include <string_view>

namespace rb {

// Layer numbers 0..31 by name. The game's layers are fixed here so scenes and code agree.
class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int NoSelfCollision = 8;
    static constexpr int Touchable3D = 9;
    static constexpr int Colliders = 10;
    static constexpr int RopeColliders = 11;
    static constexpr int Rope1 = 12;
    static constexpr int Rope2 = 13;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    static constexpr unsigned Mask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    static constexpr unsigned AllLayers = 0xFFFFFFFFu;
};

} // namespace rb
