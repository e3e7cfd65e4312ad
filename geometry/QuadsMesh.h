#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rb {

class Mesh;

// One run-time mesh of a fixed number of independent quads, refilled in place. Quad k uses
// vertices 4k..4k+3 (left-bottom, left-top, right-top, right-bottom) and the triangles
// (4k, 4k+1, 4k+2), (4k, 4k+2, 4k+3). A hidden quad has its corners at the origin; the arrays are
// made once and never resized, and nothing is ever written past the last quad.
class QuadsMesh {
public:
    QuadsMesh(int capacity, int minNeighboursToDrawParticle);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    int Capacity() const { return _capacity; }

    // Restarts the append cursor of the accumulating fill.
    void Clear() { _quadIndex = 0; }
    // Every quad gets a colour drawn at random (uniform index) from the list; none for an empty list.
    void UpdateColorsPlusNeighbours(const std::vector<Color>& skinSpriteColors);
    void UpdateColors(const Color& color);
    void UpdateAlpha(float a);
    // Quad i below quadCount takes cell i mod 4 of a 2x2 atlas when the atlas holds more than one
    // sprite.
    void UpdateMeshUVs(int quadCount, int spritesInAtlas);

    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;

private:
    void UploadColors();
    void UploadUvs();

    std::shared_ptr<Mesh> mesh;
    int _capacity = 0;
    int _minNeighboursToDrawParticle = 0;
    int _quadIndex = 0;
};

} // namespace rb
