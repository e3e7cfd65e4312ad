#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rb {

class Fluid;
class Material;
class Mesh;
class RenderTexture;
class Skin;

// One run-time mesh of a fixed number of independent quads, refilled in place. Quad k uses
// vertices 4k..4k+3 (left-bottom, left-top, right-top, right-bottom) and the triangles
// (4k, 4k+1, 4k+2), (4k, 4k+2, 4k+3). A hidden quad has its corners at the origin; the arrays are
// made once and never resized, and nothing is ever written past the last quad. Each fill uploads
// only the arrays it changed. "Time" in the pulse and spin is seconds since start.
class QuadsMesh {
public:
    QuadsMesh(int capacity, int minNeighboursToDrawParticle);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    int Capacity() const { return _capacity; }
    // Where the accumulating fills append next.
    int Cursor() const { return _quadIndex; }

    // One square per live particle, sized, pulsed and spun by the skin; every drawEachParticle-th
    // particle with enough neighbours. Quads past the live count, up to the fluid's capacity, hide.
    void UpdateMeshWithFluid(const Fluid& fluid, const Skin& skin);
    // The skin fill, then particle i coloured drawColors[i mod length] (left as it is when empty).
    void UpdateMeshWithColors(const Fluid& fluid, const Skin& skin, const std::vector<Color>& drawColors);
    // Quad i of the live particles takes cell i mod 4 of a 2x2 atlas when it holds several sprites.
    void UpdateMeshUVs(const Fluid& fluid, int spritesInAtlas);
    // Mask fill: a rectangle per particle at scale * (pos + offset turned by minus the rotation's z
    // angle), with half-extents particleScale * particleRadius. Starts again at quad 0.
    void UpdateMeshWithFluid(const Fluid& fluid, float particleRadius, Vec2 offset, const Quat& rotation,
                             Vec2 scale, Vec2 particleScale);
    // Restarts the append cursor of the accumulating fills.
    void Clear() { _quadIndex = 0; }
    // The accumulating fills: each appends its quads at the cursor and hides the rest, so that called
    // per world after one Clear they pack several worlds one after the other. Positions only; the
    // bounds are left alone.
    // A square per particle, then, with drawNeighbours, one at the midpoint of every pair closer than
    // the smoothing radius whose ends are both drawn.
    void AddFluidToMesh(const Fluid& fluid, float particleRadius, bool drawNeighbours);
    // The mask fill's rectangles.
    void AddFluidToMask(const Fluid& fluid, float particleRadius, Vec2 offset, const Quat& rotation,
                        Vec2 scale, Vec2 particleScale);
    // Hides every quad from the cursor on: after a Clear with nothing appended, last frame's quads
    // would still be drawn.
    void HideRest();
    // Inside a camera's drawing: draws the quads with the current camera's view into target, cleared
    // to transparent first when asked, then gives the camera back its own target.
    void DrawInto(const std::shared_ptr<RenderTexture>& target, bool clear, const Material* material) const;
    // A square per point (x, y; z 0), sized, pulsed and spun by the skin; the rest hide.
    void UpdateMeshWithPoints(const std::vector<Vec3>& points, const Skin& skin);

    // Colour fills. The first three only recolour; the others place the particles with the skin
    // fill first. Those that take saturation and value from the skin's first colour do nothing to
    // the colours when the skin has none.
    // Every quad gets a colour drawn at random (uniform index) from the list; none for an empty list.
    void UpdateColorsPlusNeighbours(const std::vector<Color>& skinSpriteColors);
    void UpdateColors(const Color& color);
    void UpdateAlpha(float a);
    void UpdateMeshWithColor(const Fluid& fluid, const Color& color, const Skin& skin);
    // Hues run from the first sprite colour's to the second's along the slots and drift with time.
    void UpdateMeshWithColors(const Fluid& fluid, const Skin& skin);
    // Hue from the angle of the particle's position seen from the origin.
    void UpdateMeshWithRadialColors(const Fluid& fluid, const Skin& skin);
    void UpdateMeshWithNeghboursCountColor(const Fluid& fluid, const Skin& skin);
    void UpdateMeshWithVecolicyColor(const Fluid& fluid, const Skin& skin);
    void UpdateMeshWithPositionColor(const Fluid& fluid, const Skin& skin);
    // Squares sized by the neighbour count, coloured by it or by the palette.
    void UpdateMeshWithNeghboursCountColorAndRadius(const Fluid& fluid, const Skin& skin);

    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;

private:
    // The live particles the mesh can hold, and the end of the quads a fluid fill hides after them.
    int LiveQuads(const Fluid& fluid) const;
    int FluidQuadsEnd(const Fluid& fluid, int live) const;
    void Hide(int from, int to);
    void SetQuadColor(int quad, const Color& c);
    // Colours the live particles by the hue a rule gives, with the skin's first colour's saturation
    // and value.
    template <class HueOf> void ColorByHue(const Fluid& fluid, const Skin& skin, HueOf hueOf);
    void UploadPositions(bool recalculateBounds);
    void UploadColors();
    void UploadUvs();

    std::shared_ptr<Mesh> mesh;
    int _capacity = 0;
    int _minNeighboursToDrawParticle = 0;
    int _quadIndex = 0;
};

} // namespace rb
