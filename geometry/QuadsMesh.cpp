/*
 * Keeps arrays for a fixed number of quads beside a mesh holding the same data. The constructor
 * lays out the quads and fills the mesh; later calls change the colour or UV array and copy it
 * whole into the mesh, so array and mesh must keep equal lengths.
 */
#include "geometry/QuadsMesh.h"

#include "engine/random/Random.h"
#include "engine/render/Mesh.h"
#include "geometry/BB.h"

#include <algorithm>

namespace rb {

namespace {

// The 2x2 atlas cells by index.
const BB kAtlasCells[4] = {{0, 0, 0.5f, 0.5f}, {0.5f, 0.5f, 1, 1}, {0.5f, 0, 0.5f, 1}, {0, 0.5f, 1, 0.5f}};

} // namespace

// A negative capacity is treated as 0 and gives empty arrays.
QuadsMesh::QuadsMesh(int capacity, int minNeighboursToDrawParticle)
    : mesh(std::make_shared<Mesh>()), _capacity(std::max(capacity, 0)),
      _minNeighboursToDrawParticle(minNeighboursToDrawParticle) {
    const auto n = static_cast<size_t>(_capacity);
    vertices.assign(4 * n, Vec3{});
    colors.assign(4 * n, Color::White());
    uv.reserve(4 * n);
    triangles.reserve(6 * n);
    for (uint32_t k = 0; k < n; ++k) {
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // For k = 1 this adds 4, 5, 6 and 4, 6, 7: quads share no vertices, so each can have its
        // own colour and UVs.
        triangles.insert(triangles.end(), {4 * k, 4 * k + 1, 4 * k + 2, 4 * k, 4 * k + 2, 4 * k + 3});
    }
    mesh->SetPositions(vertices);
    mesh->SetColors(colors);
    mesh->SetUvs(uv);
    mesh->SetIndices(triangles);
    mesh->RecalculateBounds();
}

// The copy length comes from the source array and is not checked against the mesh's buffer.
void QuadsMesh::UploadColors() { std::copy(colors.begin(), colors.end(), mesh->EditColors().begin()); }
void QuadsMesh::UploadUvs() { std::copy(uv.begin(), uv.end(), mesh->EditUvs().begin()); }

void QuadsMesh::UpdateColorsPlusNeighbours(const std::vector<Color>& skinSpriteColors) {
    if (skinSpriteColors.empty()) return;
    const int last = static_cast<int>(skinSpriteColors.size()) - 1;
    for (size_t k = 0; k < static_cast<size_t>(_capacity); ++k) {
        // One draw per quad, repeated on its four corners, keeps the quad a single flat colour.
        const Color c = skinSpriteColors[static_cast<size_t>(Random::Range(0, last + 1))];
        std::fill_n(colors.begin() + static_cast<std::ptrdiff_t>(4 * k), 4, c);
    }
    UploadColors();
}

void QuadsMesh::UpdateColors(const Color& color) {
    std::fill(colors.begin(), colors.end(), color);
    UploadColors();
}

void QuadsMesh::UpdateAlpha(float a) {
    for (Color& c : colors)
        c.a = a;
    UploadColors();
}

void QuadsMesh::UpdateMeshUVs(int quadCount, int spritesInAtlas) {
    if (spritesInAtlas <= 1) return;
    // Clamping keeps the writes inside the array, and quads from count on keep their earlier UVs.
    // Quad 5 takes cell 1 and writes entries 20 to 23.
    const int count = std::clamp(quadCount, 0, _capacity);
    for (int i = 0; i < count; ++i) {
        const BB& cell = kAtlasCells[i % 4];
        const auto k = static_cast<size_t>(4 * i);
        uv[k] = {cell.l, cell.b};
        uv[k + 1] = {cell.l, cell.t};
        uv[k + 2] = {cell.r, cell.t};
        uv[k + 3] = {cell.r, cell.b};
    }
    UploadUvs();
}

} // namespace rb
