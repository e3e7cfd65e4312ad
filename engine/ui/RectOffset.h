#pragma once

#include "engine/scene/FieldCodec.h"

namespace rb {

// Padding inside a rectangle's edges, canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

template <> struct FieldCodec<RectOffset> {
    // {"left", "right", "top", "bottom"}, each optional.
    static bool Read(const DataNode& n, RectOffset& out, LoadContext& ctx);
};

} // namespace rb
