#pragma once

#include "engine/math/Vec3.h"

#include <cstdint>

namespace rb {

// An edge of a triangle mesh by its vertex indices, with the one or two triangles it borders.
struct MeshEdge {
    Vec3 a; // end positions, filled for border edges
    Vec3 b;
    int ai = 0; // the smaller vertex index
    int bi = 0; // the larger
    int64_t hash = 0;
    int tri1 = -1;
    int tri2 = -1;

    MeshEdge() = default;
    MeshEdge(int a, int b, int t1);
    // The same for (x, y) and (y, x), distinct for every pair; 64-bit so large meshes cannot overflow.
    static int64_t GetHash(int val1, int val2);
};

} // namespace rb
