#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace rb::detail {

enum class StripUv { Stretch, Tile };

struct StripStyle {
    float startWidth = 1, endWidth = 1;
    Color startColor = Color::White(), endColor = Color::White();
    StripUv uv = StripUv::Stretch;
};

struct StripGeometry {
    std::vector<Vec3> positions;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    // Working space of BuildStrip, kept so that rebuilding a strip every frame allocates nothing.
    std::vector<Vec3> kept;
    std::vector<float> along;

    void Clear();
    // Copies the strip into a draw list.
    void AppendTo(DrawList& list, const DrawState& state) const;
};

// A flat band through the points in the xy plane: two vertices per point (v = 1 on the left of
// the direction of travel, 0 on the right), width and colour blended along the length. Points
// that repeat their predecessor are skipped so no segment has zero length; joins are mitred.
void BuildStrip(const std::vector<Vec3>& points, const StripStyle& style, StripGeometry& out);

} // namespace rb::detail
