/*
 * Holds the triangles a graphic hands to the draw pass. AddVertex returns the index that
 * AddTriangle takes, so vertices go in first, and those indices hold until Clear empties both
 * lists for the next graphic.
 */
#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/UiVertex.h"

#include <cstdint>
#include <vector>

namespace rb {

// Triangles a graphic fills in: indices into vertices, three per triangle, counter-clockwise.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t AddVertex(Vec2 position, Vec2 uv, const Color& color) {
        vertices.push_back({position, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // An axis-aligned quad with its UV rectangle.
    void AddQuad(const Rect& area, const Rect& uv, const Color& color) {
        // Corners are a bottom-left, b top-left, c top-right and d bottom-right; both triangles
        // share the diagonal from a to c.
        uint32_t a = AddVertex(area.Min(), uv.Min(), color);
        uint32_t b = AddVertex({area.x, area.y + area.height}, {uv.x, uv.y + uv.height}, color);
        uint32_t c = AddVertex(area.Max(), uv.Max(), color);
        uint32_t d = AddVertex({area.x + area.width, area.y}, {uv.x + uv.width, uv.y}, color);
        AddTriangle(a, c, b);
        AddTriangle(a, d, c);
    }
};

} // namespace rb
