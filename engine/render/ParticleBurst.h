#pragma once

#include "engine/scene/FieldCodec.h"

namespace rb {

// `count` particles at once, `time` seconds into each cycle of a particle system.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

// {"time": 0.1, "count": 30}
template <> struct FieldCodec<ParticleBurst> {
    static bool Read(const DataNode& n, ParticleBurst& out, LoadContext& ctx);
};

} // namespace rb
