#include "geometry/MeshToPolygon2DCollider.h"

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

namespace rb {

namespace {

constexpr float kSamePositionSq = 1e-10f;

bool Same(const std::vector<Vec3>& verts, int a, int b) {
    const auto size = static_cast<int>(verts.size());
    if (a < 0 || b < 0 || a >= size || b >= size) return false;
    return (verts[static_cast<size_t>(a)] - verts[static_cast<size_t>(b)]).SqrLength() < kSamePositionSq;
}

} // namespace

std::vector<MeshToPolygon2DCollider::Edge>
MeshToPolygon2DCollider::GetEdges(const std::vector<uint32_t>& aIndices) {
    std::vector<Edge> edges;
    edges.reserve(aIndices.size());
    for (size_t i = 0; i + 2 < aIndices.size(); i += 3) {
        const int a = static_cast<int>(aIndices[i]), b = static_cast<int>(aIndices[i + 1]),
                  c = static_cast<int>(aIndices[i + 2]);
        const int t = static_cast<int>(i);
        edges.push_back({a, b, t});
        edges.push_back({b, c, t});
        edges.push_back({c, a, t});
    }
    return edges;
}

std::vector<MeshToPolygon2DCollider::Edge>
MeshToPolygon2DCollider::FindNotSharedEdges(std::vector<Edge> aEdges, const std::vector<Vec3>& verts) {
    auto a = static_cast<std::ptrdiff_t>(aEdges.size()) - 1;
    while (a >= 1) {
        bool removed = false;
        for (std::ptrdiff_t n = a - 1; n >= 0; --n) {
            const Edge& ea = aEdges[static_cast<size_t>(a)];
            const Edge& en = aEdges[static_cast<size_t>(n)];
            if (Same(verts, ea.v1, en.v2) && Same(verts, ea.v2, en.v1)) {
                aEdges.erase(aEdges.begin() + a);
                aEdges.erase(aEdges.begin() + n);
                removed = true;
                break;
            }
        }
        a -= removed ? 2 : 1;
    }
    return aEdges;
}

std::vector<std::vector<MeshToPolygon2DCollider::Edge>>
MeshToPolygon2DCollider::SortEdges(std::vector<Edge> bEdges, const std::vector<Vec3>& verts) {
    std::vector<std::vector<Edge>> paths;
    while (!bEdges.empty()) {
        std::vector<Edge> path{bEdges.front()};
        bEdges.erase(bEdges.begin());
        MakePath(path, bEdges, verts);
        paths.push_back(std::move(path));
    }
    return paths;
}

void MeshToPolygon2DCollider::MakePath(std::vector<Edge>& currentPath, std::vector<Edge>& borderEdges,
                                       const std::vector<Vec3>& verts) {
    if (currentPath.empty()) return;
    bool grew = true;
    while (grew && !borderEdges.empty()) {
        grew = false;
        const Edge last = currentPath.back();
        for (size_t i = 0; i < borderEdges.size(); ++i) {
            const Edge& e = borderEdges[i];
            if (Same(verts, last.v2, e.v1) || Same(verts, last.v1, e.v2)) {
                currentPath.push_back(e);
                borderEdges.erase(borderEdges.begin() + static_cast<std::ptrdiff_t>(i));
                grew = true;
                break;
            }
        }
    }
}

std::vector<std::vector<Vec2>>
MeshToPolygon2DCollider::ConvertEdgePathsToVector2Arrays(const std::vector<std::vector<Edge>>& edgePaths,
                                                         const std::vector<Vec3>& verts) {
    std::vector<std::vector<Vec2>> paths;
    for (const auto& edgePath : edgePaths) {
        std::vector<Vec2>& points = paths.emplace_back();
        for (const Edge& e : edgePath)
            if (e.v1 >= 0 && static_cast<size_t>(e.v1) < verts.size())
                points.push_back(verts[static_cast<size_t>(e.v1)].XY());
    }
    return paths;
}

void MeshToPolygon2DCollider::AddOrUpdatePolygonCollider(Object& go, const Mesh& mesh,
                                                         const Vec3& /*offset*/) {
    auto* collider = go.GetComponent<PolygonCollider2D>();
    if (!collider) collider = go.AddComponent<PolygonCollider2D>();
    const std::vector<Vec3>& verts = mesh.Positions();
    const auto paths = ConvertEdgePathsToVector2Arrays(
        SortEdges(FindNotSharedEdges(GetEdges(mesh.Indices()), verts), verts), verts);
    collider->SetPathCount(static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i)
        collider->SetPath(static_cast<int>(i), paths[i]);
}

} // namespace rb
