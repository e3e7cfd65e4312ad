#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace rb {

// Draws a mesh in its object's space, every submesh (or one). A scene file names a mesh file with
// "mesh" or describes a small mesh with "vertices", "colors", "uvs" and "triangles"; code sets a
// run-time mesh with SetMesh.
class MeshRenderer : public Renderer {
public:
    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    int subMesh = -1; // -1: all submeshes

    // The mesh drawn; a mesh file's is shared with its other users. Made from the vertex fields on
    // Awake when those are set and no mesh is.
    std::shared_ptr<Mesh> mesh;
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }
    // This renderer's own copy of its mesh (an empty one without), made on the first call, to
    // edit without touching the mesh's other users. Setting another mesh later drops the copy.
    Mesh& MeshInstance();
    // The texture "_MainTex" samples unless the material or block sets one.
    std::shared_ptr<Texture> texture;

    void Awake() override;
    Bounds GetLocalBounds() const override;
    void Draw(DrawList& list, const Camera& camera) const override;

private:
    std::shared_ptr<Mesh> instance;
};

} // namespace rb
