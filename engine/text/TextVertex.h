#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <type_traits>

namespace rb {

// One corner of a glyph quad. A quad's four vertices run bottom-left, top-left, top-right,
// bottom-right: draw triangles (0, 1, 2) and (0, 2, 3). UVs are normalised to the glyph atlas.
struct TextVertex {
    Vec2 position; // font units
    Vec2 uv;
    Color color;
};
static_assert(sizeof(TextVertex) == 32 && std::is_trivially_copyable_v<TextVertex>);

} // namespace rb
