#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace rb {

class Mesh;
class Object;

// Turns a flat triangle mesh into polygon collider paths: the border edges (used by one triangle
// only) chained into closed loops, one path per loop. Vertices are compared by position.
class MeshToPolygon2DCollider {
public:
    struct Edge {
        int v1 = 0;            // start vertex
        int v2 = 0;            // end vertex
        int triangleIndex = 0; // position of the owning triangle's first index
    };

    // Adds a polygon collider when the object has none and gives it one path per border loop.
    // The offset takes no part in the result.
    static void AddOrUpdatePolygonCollider(Object& go, const Mesh& mesh, const Vec3& offset);

    static std::vector<Edge> GetEdges(const std::vector<uint32_t>& aIndices);
    // Drops every edge that has a partner running the other way; edges shared the same way stay.
    static std::vector<Edge> FindNotSharedEdges(std::vector<Edge> aEdges, const std::vector<Vec3>& verts);
    static std::vector<std::vector<Edge>> SortEdges(std::vector<Edge> bEdges, const std::vector<Vec3>& verts);
    static void MakePath(std::vector<Edge>& currentPath, std::vector<Edge>& borderEdges,
                         const std::vector<Vec3>& verts);
    static std::vector<std::vector<Vec2>>
    ConvertEdgePathsToVector2Arrays(const std::vector<std::vector<Edge>>& edgePaths,
                                    const std::vector<Vec3>& verts);
};

} // namespace rb
