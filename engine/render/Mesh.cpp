#include "engine/render/Mesh.h"

#include "engine/render/detail/GpuDevice.h"

#include <algorithm>

namespace rb {

Mesh::~Mesh() { gpu::ReleaseMesh(gpu); }

Mesh::Mesh(const Mesh& other)
    : positions(other.positions), colors(other.colors), uvs(other.uvs), subMeshes(other.subMeshes),
      bounds(other.bounds) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        positions = other.positions;
        colors = other.colors;
        uvs = other.uvs;
        subMeshes = other.subMeshes;
        bounds = other.bounds;
        ++version;
    }
    return *this;
}

void Mesh::SetPositions(std::vector<Vec3> value) {
    positions = std::move(value);
    ++version;
}
void Mesh::SetColors(std::vector<Color> value) {
    colors = std::move(value);
    ++version;
}
void Mesh::SetUvs(std::vector<Vec2> value) {
    uvs = std::move(value);
    ++version;
}
std::vector<Vec3>& Mesh::EditPositions() {
    ++version;
    return positions;
}
std::vector<Color>& Mesh::EditColors() {
    ++version;
    return colors;
}
std::vector<Vec2>& Mesh::EditUvs() {
    ++version;
    return uvs;
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes.resize(static_cast<size_t>(std::max(1, count)));
    ++version;
}

void Mesh::SetIndices(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= SubMeshCount()) subMeshes.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes[subMesh] = std::move(indices);
    ++version;
}

const std::vector<uint32_t>& Mesh::Indices(int subMesh) const {
    static const std::vector<uint32_t> none;
    return subMesh >= 0 && subMesh < SubMeshCount() ? subMeshes[subMesh] : none;
}

void Mesh::Clear() {
    positions.clear();
    colors.clear();
    uvs.clear();
    subMeshes.assign(1, {});
    bounds = {};
    ++version;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

} // namespace rb
