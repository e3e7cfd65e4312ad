#pragma once

#include "engine/math/Vec2.h"

#include <memory>

namespace rb {

class Fluid;
class Material;
class Mesh;
class RenderTexture;

// Where the mask form puts a particle: p = pos + offset, turned about the origin by minus
// angleDegrees, then scaled per axis; the quad's half extents are halfSize.
struct FluidMaskFrame {
    Vec2 offset;
    float angleDegrees = 0;
    Vec2 scale{1, 1};
    Vec2 halfSize{1, 1};
};

// A fixed number of soft-blob quads filled from fluid worlds, one after another from an append
// cursor, for the renderers that splat particles into a texture. Quad k is vertices 4k..4k+3
// (left-bottom, left-top, right-top, right-bottom); a hidden quad has its corners at the origin.
// The mesh is made once and rewritten in place; nothing is written past the last quad.
class FluidQuadBatch {
public:
    // A particle with fewer neighbours than minNeighbours gets a hidden quad.
    FluidQuadBatch(int capacity, int minNeighbours);

    int Capacity() const { return capacity; }
    int Cursor() const { return cursor; }
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }

    void Clear() { cursor = 0; }
    // A square of half side halfSize around each live particle and, with drawNeighbours, around the
    // midpoint of each neighbour pair within the smoothing radius whose ends both qualify.
    void AddFluid(const Fluid& fluid, float halfSize, bool drawNeighbours);
    // A rectangle per live particle in the mask frame.
    void AddFluid(const Fluid& fluid, const FluidMaskFrame& frame);
    // Hides every quad from the cursor on; call once the fills are done.
    void HideRest();
    // Inside a camera's drawing: draws the quads with the current camera's view into target,
    // cleared to transparent first when asked, then gives the camera back its own target.
    void DrawInto(const std::shared_ptr<RenderTexture>& target, bool clear, const Material* material) const;

private:
    void Place(float x, float y, float w, float h);
    void Hide();

    std::shared_ptr<Mesh> mesh;
    int capacity;
    int minNeighbours;
    int cursor = 0;
};

} // namespace rb
