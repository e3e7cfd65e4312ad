#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <type_traits>

namespace rb {

// One vertex of UI geometry. Graphics make them in their local space; draw lists hold them in screen
// pixels (origin bottom left, y up). UVs are normalised to the batch's texture.
struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};
static_assert(sizeof(UiVertex) == 32 && std::is_trivially_copyable_v<UiVertex>);

} // namespace rb
