/*
 * Create calls return a mesh whose index list is already set, and Update calls refill its vertices
 * without touching that list, so a mesh must go to the Update function of the shape it was created
 * for.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <memory>

namespace rb {

class Mesh;

// One-triangle and one-quad meshes, always wound clockwise, kept for reuse.
struct MeshUtils {
    static std::shared_ptr<Mesh> CreateMeshForTriangle();
    static void UpdateMeshForTriangle(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 aUV, Vec2 bUV, Vec2 cUV,
                                      const Color& color);
    static void UpdateMeshForTriangle(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, const Color& color);
    static std::shared_ptr<Mesh> CreateMeshForRectangle();
    static void UpdateMeshForRectangle(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 d, float z,
                                       const Color& color);
};

} // namespace rb
