#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "engine/scene/FieldCodec.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// The per-vertex arrays of a mesh, and its indices; each is uploaded only when it changed.
enum class MeshStream { Positions, Uvs, Colors, Normals, Tangents, Indices };
inline constexpr int kMeshStreamCount = 6;

// A dynamic triangle mesh: positions, per-vertex uvs, colours, normals and tangents, and index
// lists (submeshes). Edit freely; the renderer uploads what changed. A vertex array shorter than
// the positions is not drawn (uv 0, colour white, normal (0, 0, -1), tangent (1, 0, 0, 1) are used
// instead). Triangles may wind either way for 2D shaders, which do not cull; shaders that cull
// take clockwise triangles on screen as front faces, and RecalculateNormals points normals out of
// those faces.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    // A mesh file by content path without extension ("meshes/paper" is content/meshes/paper.json):
    //   {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...], "uvs": [[u, v], ...],
    //    "colors": [[r, g, b, a], ...], "normals": [[x, y, z], ...]}
    // with normals computed when absent. Shared while in use: copy it before editing.
    static std::shared_ptr<Mesh> Load(std::string_view path, std::string& error);

    const std::vector<Vec3>& Positions() const { return positions; }
    const std::vector<Color>& Colors() const { return colors; }
    const std::vector<Vec2>& Uvs() const { return uvs; }
    const std::vector<Vec3>& Normals() const { return normals; }
    // xyz along increasing u, w = +-1 the side of the bitangent.
    const std::vector<Vec4>& Tangents() const { return tangents; }
    void SetPositions(std::vector<Vec3> value);
    void SetColors(std::vector<Color> value);
    void SetUvs(std::vector<Vec2> value);
    void SetNormals(std::vector<Vec3> value);
    void SetTangents(std::vector<Vec4> value);
    // In-place writers: that array counts as changed.
    std::vector<Vec3>& EditPositions();
    std::vector<Color>& EditColors();
    std::vector<Vec2>& EditUvs();
    std::vector<Vec3>& EditNormals();

    int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
    void SetSubMeshCount(int count);
    // Triangle list of a submesh (grows the submesh count as needed).
    void SetIndices(std::vector<uint32_t> indices, int subMesh = 0);
    const std::vector<uint32_t>& Indices(int subMesh = 0) const;

    void Clear();
    // Bounds are what was last computed: call after moving positions (skipping it is allowed).
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds; }
    void SetBounds(const Bounds& value) { bounds = value; }
    // Smooth normals: each vertex gets the area-weighted sum of its triangles' face normals.
    void RecalculateNormals();
    // From the uvs and normals (computed first when missing); without uvs, along x.
    void RecalculateTangents();

    uint64_t Version(MeshStream stream) const { return versions[static_cast<int>(stream)]; }

    struct GpuState {
        uint32_t vao = 0;
        std::array<uint32_t, kMeshStreamCount> buffers{};
        std::array<uint64_t, kMeshStreamCount> uploaded{};
        std::array<size_t, kMeshStreamCount> capacityBytes{};
        size_t vertexCount = 0; // uploaded with; indices are clamped to it
        uint32_t generation = 0;
    };
    GpuState& Gpu() const { return gpu; }

private:
    void Touch(MeshStream stream) { ++versions[static_cast<int>(stream)]; }
    void TouchAll();

    std::vector<Vec3> positions;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<std::vector<uint32_t>> subMeshes{1};
    Bounds bounds;
    std::array<uint64_t, kMeshStreamCount> versions{1, 1, 1, 1, 1, 1};
    mutable GpuState gpu;
};

// A mesh field names a mesh file by content path: "meshes/paper"; null for none.
template <> struct FieldCodec<std::shared_ptr<Mesh>> {
    static bool Read(const DataNode& n, std::shared_ptr<Mesh>& out, LoadContext& ctx);
};

} // namespace rb
