#pragma once

#include "engine/scene/FieldCodec.h"

namespace rb {

// A range of hues in degrees, [min, max).
struct HueInteval {
    int min = 0;
    int max = 360;
};

// {"min": 0, "max": 30}
template <> struct FieldCodec<HueInteval> {
    static bool Read(const DataNode& n, HueInteval& out, LoadContext& ctx);
};

} // namespace rb
