#pragma once

#include "fluid/kernel/FluidParticle.h"
#include "fluid/kernel/FluidSimulationPars.h"
#include "fluid/kernel/fgVector2.h"

#include <cstdint>
#include <vector>

// A static ground traced from an image: cells between pixel centres are empty, solid, or carry one or
// two contour segments where the image's alpha crosses the threshold. Ground space is the image's own
// pixel grid; a world position maps in as (pos + worldCollisionOffset) * world2collisionScale +
// textureOffset, turned by the pass's rotation (radians) about the ground's origin.
class FluidGround {
public:
    struct Settings {
        int width;
        int height;
        const uint8_t* pixels; // width * height RGBA pixels, 4 bytes each, the bottom row first
        float fluidR;          // how far a particle pushed out of a solid cell ends beyond the contour
        fgVector2 worldCollisionOffset;
        fgVector2 textureOffset;
        float world2collisionScale;
        float padding;   // added to every contact distance, in ground units
        float threshold; // alpha (0 to 255) at and above which a pixel is solid
    };

    explicit FluidGround(const Settings& settings);

    // Pushes every particle out of the ground; moves pos only, so the push shows as velocity.
    void Collide(FluidParticle* particles, int count, const FluidSimulationPars& pars, float rotation) const;

private:
    struct Segment {
        fgVector2 a;
        fgVector2 b;
        fgVector2 outward; // unit normal toward the empty side
    };
    struct Cell {
        uint8_t kind;
        uint8_t segmentCount;
        bool emptyPockets; // the segments cut empty corners off a solid cell, not solid ones off an empty
        Segment segments[2];
    };
    enum Kind : uint8_t { empty, solid, boundary };

    float Alpha(int x, int y) const;
    void TraceCell(int x, int y);
    const Cell* CellAt(fgVector2 g) const;
    // Moves g out of the cell's solid part or off its contour; false if it needed no move.
    static bool PushOutOfBoundary(const Cell& cell, float contact, fgVector2& g);
    // The nearest contour point to g among boundary cells, searched ring by ring; false if none.
    bool NearestContour(fgVector2 g, fgVector2& point, fgVector2& outward) const;

    int width;
    int height;
    std::vector<float> alpha;
    std::vector<Cell> cells; // (width - 1) * (height - 1)
    float fluidR;
    fgVector2 worldCollisionOffset;
    fgVector2 textureOffset;
    float world2collisionScale;
    float padding;
    float threshold;
};
