#pragma once

#include "engine/math/Vec2.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rb {

// A stored fluid shape: three parameters, particle positions and optional spring links, all relative
// to the point the shape is placed at. Little-endian: i32 capacity, f32 h, f32 restDensity, i32 n,
// n x (f32 x, f32 y), then optionally i32 m and m x (f32 radius, ax, ay, bx, by).
struct FluidShapeFile {
    struct Link {
        float radius = 0;
        Vec2 a;
        Vec2 b;
    };

    int32_t capacity = 0;
    float h = 0;
    float restDensity = 0;
    std::vector<Vec2> positions;
    bool hasLinks = false;
    std::vector<Link> links;

    // Reads a whole file; every count is checked against the bytes present, and a file with bytes
    // past its last section is refused too. False with a message; `out` is then unspecified.
    static bool Read(std::span<const uint8_t> bytes, FluidShapeFile& out, std::string& error);
    // The file's bytes, with the link section when hasLinks is set.
    std::vector<uint8_t> Write() const;
};

} // namespace rb
