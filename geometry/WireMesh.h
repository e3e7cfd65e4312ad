#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <memory>
#include <vector>

namespace rb {

class Mesh;

// A tube of `_cornersCount` sides around a 3D polyline, kept for reuse. Every corner is stored
// twice (second half of the vertices) so the sides can have hard edges.
class WireMesh {
public:
    WireMesh(int pointsCount, float radius);

    void UpdateMeshVerts(const std::vector<Vec3>& points);
    void UpdateMeshColors(const std::vector<Vec3>& points, const std::vector<Color>& colors);
    void UpdateTriangles(const std::vector<Vec3>& points);
    std::shared_ptr<Mesh> CreateNeonWireMesh(const std::vector<Vec3>& points,
                                             const std::vector<Color>* colors);

    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<int>& Triangles() const { return _triangles; }

private:
    std::vector<Vec3> _vertices;
    std::vector<Vec2> _uvs;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
    float _radius;
    int _cornersCount = 4;
    float _rotation = 45; // degrees
};

} // namespace rb
