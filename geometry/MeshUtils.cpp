/*
 * Builds one-triangle and one-rectangle meshes and rewrites them in place. The create functions
 * set the index list once, with the vertices still at their default positions; the update
 * functions replace positions and colours and leave the indices alone, so winding is corrected by
 * reordering the corners.
 */
#include "geometry/MeshUtils.h"

#include "core/Utils.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace rb {

namespace {

// Both results derive from the mesh's current data, so this runs last, once positions and indices
// are in place.
void Finish(Mesh& mesh) {
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
}

} // namespace

std::shared_ptr<Mesh> MeshUtils::CreateMeshForTriangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::vector<Vec3>(3));
    mesh->SetUvs(std::vector<Vec2>(3));
    mesh->SetColors(std::vector<Color>(3, Color::White()));
    mesh->SetIndices({0, 1, 2});
    Finish(*mesh);
    return mesh;
}

void MeshUtils::UpdateMeshForTriangle(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 aUV, Vec2 bUV, Vec2 cUV,
                                      const Color& color) {
    // Exchanging the first and last corners reverses the winding; their UVs move with them so each
    // stays on its own corner.
    if (!Utils::IsClockwise(a, b, c)) {
        std::swap(a, c);
        std::swap(aUV, cUV);
    }
    mesh.SetPositions({{a.x, a.y, 0}, {b.x, b.y, 0}, {c.x, c.y, 0}});
    mesh.SetUvs({aUV, bUV, cUV});
    mesh.SetColors(std::vector<Color>(3, color));
    Finish(mesh);
}

void MeshUtils::UpdateMeshForTriangle(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, const Color& color) {
    UpdateMeshForTriangle(mesh, a, b, c, {}, {}, {}, color);
}

std::shared_ptr<Mesh> MeshUtils::CreateMeshForRectangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::vector<Vec3>(4));
    mesh->SetColors(std::vector<Color>(4, Color::White()));
    mesh->SetIndices({0, 1, 2, 0, 2, 3});
    Finish(*mesh);
    return mesh;
}

void MeshUtils::UpdateMeshForRectangle(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 d, float z,
                                       const Color& color) {
    // The order a, b, c, d becomes d, c, b, a: (0,0), (1,0), (1,1), (0,1) turns into (0,1), (1,1),
    // (1,0), (0,0), and the fixed diagonal still joins opposite corners.
    if (!Utils::IsClockwise(a, b, c, d)) {
        std::swap(a, d);
        std::swap(b, c);
    }
    mesh.SetPositions({{a.x, a.y, z}, {b.x, b.y, z}, {c.x, c.y, z}, {d.x, d.y, z}});
    mesh.SetColors(std::vector<Color>(4, color));
    Finish(mesh);
}

} // namespace rb
