#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace rb {

// A dynamic triangle mesh: positions, per-vertex colours and uvs, and index lists (submeshes).
// Edit freely; the renderer uploads it again when its version has changed. Triangles may wind
// either way: 2D drawing does not cull.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::vector<Vec3>& Positions() const { return positions; }
    const std::vector<Color>& Colors() const { return colors; }
    const std::vector<Vec2>& Uvs() const { return uvs; }
    void SetPositions(std::vector<Vec3> value);
    void SetColors(std::vector<Color> value);
    void SetUvs(std::vector<Vec2> value);
    // In-place writers: the mesh counts as changed.
    std::vector<Vec3>& EditPositions();
    std::vector<Color>& EditColors();
    std::vector<Vec2>& EditUvs();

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

    uint64_t Version() const { return version; }

    struct GpuState {
        uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0;
        uint32_t generation = 0;
        uint64_t uploadedVersion = 0;
    };
    GpuState& Gpu() const { return gpu; }

private:
    std::vector<Vec3> positions;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<std::vector<uint32_t>> subMeshes{1};
    Bounds bounds;
    uint64_t version = 1;
    mutable GpuState gpu;
};

} // namespace rb
