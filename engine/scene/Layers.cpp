/*
 * Translates between layer names and numbers by scanning one small table, so a layer without a row
 * here is unknown in both directions.
 */
#include "engine/scene/Layers.h"

#include <utility>

namespace rb {

namespace {
constexpr std::pair<std::string_view, int> kLayers[] = {
    {"Default", Layers::Default},
    {"UI", Layers::UI},
    {"NoSelfCollision", Layers::NoSelfCollision},
    {"Touchable3D", Layers::Touchable3D},
    {"Colliders", Layers::Colliders},
    {"RopeColliders", Layers::RopeColliders},
    {"Rope1", Layers::Rope1},
    {"Rope2", Layers::Rope2},
};
} // namespace

int Layers::NameToLayer(std::string_view name) {
    for (const auto& [layerName, number] : kLayers)
        if (layerName == name) return number;
    return -1;
}

// For example, 5 gives "UI", while 3 has no row and gives an empty string.
std::string Layers::LayerToName(int layer) {
    for (const auto& [layerName, number] : kLayers)
        if (number == layer) return std::string(layerName);
    return {};
}

} // namespace rb
