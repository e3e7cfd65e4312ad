/*
 * Builds a tube mesh by placing a ring of corners around each point and joining neighbouring rings
 * with quads. The constructor fixes the buffer sizes, and the update methods overwrite those
 * buffers in place, ignoring points beyond that size. CreateNeonWireMesh runs the updates and
 * copies the result into a new Mesh on each call.
 */
#include "geometry/WireMesh.h"

#include "engine/math/Quat.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace rb {

WireMesh::WireMesh(int pointsCount, float radius) : _radius(radius) {
    const size_t p = static_cast<size_t>(std::max(pointsCount, 0)), c = static_cast<size_t>(_cornersCount);
    // For 3 points and 4 corners this gives 24 vertices and, below, (18 - 6) * 4 = 48 indices: 2
    // segments of 4 sides with 6 indices each. Zero points are handled apart because the unsigned
    // 6 * p - 6 would wrap around.
    _vertices.resize(2 * p * c);
    _uvs.resize(_vertices.size());
    _colors.assign(_vertices.size(), Color::White());
    _triangles.resize(p > 0 ? (6 * p - 6) * c : 0);
}

void WireMesh::UpdateMeshVerts(const std::vector<Vec3>& points) {
    const size_t c = static_cast<size_t>(_cornersCount), half = _vertices.size() / 2;
    for (size_t i = 0; i < points.size() && (i + 1) * c <= half; ++i) {
        // Each ring faces along the segment that leaves its point; the last ring has none and
        // reuses the one arriving. A single point gives a zero vector.
        const Vec3 d = i + 1 < points.size() ? points[i + 1] - points[i]
                                             : points[i] - (i > 0 ? points[i - 1] : points[i]);
        for (size_t j = 0; j < c; ++j) {
            // With 4 corners and a rotation of 45 the angles are 45, -45, -135 and -225 degrees.
            const float angle = -360.f / static_cast<float>(c) * static_cast<float>(j) + _rotation;
            // A zero-length segment has no direction to turn about: the corner stays unturned.
            const Vec3 corner = d.SqrLength() > 0 ? Quat::AngleAxis(angle, d) * Vec3{0, 0, 1} : Vec3{0, 0, 1};
            _vertices[i * c + j] = _vertices[half + i * c + j] = points[i] + corner * _radius;
        }
    }
}

void WireMesh::UpdateMeshColors(const std::vector<Vec3>& points, const std::vector<Color>& colors) {
    const size_t c = static_cast<size_t>(_cornersCount), half = _vertices.size() / 2;
    for (size_t i = 0; i < points.size() && i < colors.size() && (i + 1) * c <= half; ++i)
        for (size_t j = 0; j < c; ++j)
            _colors[i * c + j] = _colors[half + i * c + j] = colors[i];
}

void WireMesh::UpdateTriangles(const std::vector<Vec3>& points) {
    const int c = _cornersCount, half = static_cast<int>(_vertices.size() / 2);
    size_t t = 0;
    for (int s = 0;
         s + 1 < static_cast<int>(points.size()) && t + 6 * static_cast<size_t>(c) <= _triangles.size(); ++s)
        for (int k = 0; k < c; ++k) {
            // A side takes one edge from the second half and the other from the first, so adjacent
            // sides never share a vertex. With 12 vertices per half, side 3 of segment 0 uses 15,
            // 19, 4 and 15, 4, 0.
            const int a = half + k, b = (k + 1) % c;
            for (int index :
                 {a + s * c, a + (s + 1) * c, b + (s + 1) * c, a + s * c, b + (s + 1) * c, b + s * c})
                _triangles[t++] = index;
        }
}

std::shared_ptr<Mesh> WireMesh::CreateNeonWireMesh(const std::vector<Vec3>& points,
                                                   const std::vector<Color>* colors) {
    UpdateMeshVerts(points);
    // Without colours the buffer keeps its last contents, white at first.
    if (colors) UpdateMeshColors(points, *colors);
    UpdateTriangles(points);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(_vertices);
    mesh->SetUvs(_uvs);
    mesh->SetColors(_colors);
    mesh->SetIndices({_triangles.begin(), _triangles.end()});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace rb
