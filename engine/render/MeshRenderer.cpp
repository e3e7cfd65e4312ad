/*
 * Submits a mesh's submeshes to the draw list under the object's world matrix. The mesh comes from
 * a file, from SetMesh, or from the vertex fields, which Awake turns into one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"

namespace rb {

void MeshRenderer::Awake() {
    // An assigned mesh wins over the vertex fields.
    if (mesh || vertices.empty()) return;
    auto made = std::make_shared<Mesh>();
    std::vector<uint32_t> indices;
    for (int i : triangles) {
        if (i < 0 || i >= static_cast<int>(vertices.size())) {
            Log::Error("MeshRenderer on {}: triangle index {} is outside the {} vertices", GetObject().Path(),
                       i, vertices.size());
            // One bad index drops the whole mesh, so mesh stays null and Draw submits nothing.
            return;
        }
        indices.push_back(static_cast<uint32_t>(i));
    }
    made->SetPositions(vertices);
    made->SetColors(colors);
    made->SetUvs(uvs);
    made->SetIndices(std::move(indices));
    made->RecalculateBounds();
    mesh = std::move(made);
}

Mesh& MeshRenderer::MeshInstance() {
    // Once copied, instance and mesh are the same pointer; they differ again after another mesh is
    // set, which then gets a fresh copy.
    if (!instance || instance != mesh) {
        instance = mesh ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>();
        mesh = instance;
    }
    return *instance;
}

Bounds MeshRenderer::GetLocalBounds() const { return mesh ? mesh->GetBounds() : Bounds{}; }

void MeshRenderer::Draw(DrawList& list, const Camera&) const {
    if (!mesh) return;
    const Mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const DrawState state = StateFor(texture.get());
    for (int s = 0; s < mesh->SubMeshCount(); ++s)
        if (subMesh < 0 || s == subMesh) list.AddMesh(state, *mesh, s, toWorld);
}

} // namespace rb
