/*
 * Keeps particles out of the solid part of a texture, judged by its alpha. Construction runs
 * marching squares over each block of 2 by 2 samples, marking the cell empty, solid or boundary
 * and storing contour segments with normals towards the empty side. Collide maps a particle into
 * texture space, looks up its cell, moves it out past the cell's own segments or, from a solid
 * cell, past the nearest contour, and maps it back.
 */
#include "fluid/kernel/FluidGround.h"

#include <algorithm>
#include <cmath>

namespace {

fgVector2 Add(fgVector2 a, fgVector2 b) { return {a.x + b.x, a.y + b.y}; }
fgVector2 Sub(fgVector2 a, fgVector2 b) { return {a.x - b.x, a.y - b.y}; }
fgVector2 Scale(fgVector2 a, float s) { return {a.x * s, a.y * s}; }
float Dot(fgVector2 a, fgVector2 b) { return a.x * b.x + a.y * b.y; }
float Length(fgVector2 a) { return std::sqrt(Dot(a, a)); }
// Turns counter-clockwise for an angle with cosine c and sine s; passing -s undoes it.
fgVector2 Rotate(fgVector2 a, float c, float s) { return {a.x * c - a.y * s, a.x * s + a.y * c}; }

// The points a and b must differ, or the division is by zero; addSegment drops segments without
// length for this reason. With a (0,0), b (1,0) and p (1.5,0.5), t is clamped from 1.5 to 1 and
// the result is b.
fgVector2 ClosestOnSegment(fgVector2 p, fgVector2 a, fgVector2 b) {
    const fgVector2 ab = Sub(b, a);
    const float t = std::clamp(Dot(Sub(p, a), ab) / Dot(ab, ab), 0.0f, 1.0f);
    return Add(a, Scale(ab, t));
}

} // namespace

// Null pixels or a side shorter than two samples leave the cell array empty, which makes Collide
// return at once.
FluidGround::FluidGround(const Settings& settings)
    : width(std::max(settings.width, 0)), height(std::max(settings.height, 0)), fluidR(settings.fluidR),
      worldCollisionOffset(settings.worldCollisionOffset), textureOffset(settings.textureOffset),
      world2collisionScale(settings.world2collisionScale), padding(settings.padding),
      threshold(settings.threshold) {
    if (settings.pixels == nullptr || width < 2 || height < 2) {
        width = 0;
        height = 0;
        return;
    }
    alpha.resize(static_cast<size_t>(width) * height);
    // Takes the fourth of every four components unscaled, so threshold must be on the same scale
    // as the pixel data.
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = settings.pixels[i * 4 + 3];
    // Cells lie between samples, so a 3 by 3 texture has 4 of them.
    cells.resize(static_cast<size_t>(width - 1) * (height - 1));
    for (int y = 0; y + 1 < height; ++y)
        for (int x = 0; x + 1 < width; ++x)
            TraceCell(x, y);
}

// Unchecked: x and y must lie inside the texture.
float FluidGround::Alpha(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }

// Classifies one cell and stores up to two segments. Walking round four corners changes side an
// even number of times, so a mixed cell has two crossings, or four when opposite corners agree.
void FluidGround::TraceCell(int x, int y) {
    // Corners counter-clockwise from the bottom left; edge e runs from corner e to corner e + 1.
    const fgVector2 corners[4] = {{float(x), float(y)},
                                  {float(x + 1), float(y)},
                                  {float(x + 1), float(y + 1)},
                                  {float(x), float(y + 1)}};
    const float values[4] = {Alpha(x, y), Alpha(x + 1, y), Alpha(x + 1, y + 1), Alpha(x, y + 1)};
    bool inside[4];
    int insideCount = 0;
    for (int c = 0; c < 4; ++c) {
        inside[c] = values[c] >= threshold;
        insideCount += inside[c];
    }
    Cell& cell = cells[static_cast<size_t>(y) * (width - 1) + x];
    cell.segmentCount = 0;
    if (insideCount == 0 || insideCount == 4) {
        cell.kind = insideCount == 0 ? empty : solid;
        return;
    }
    cell.kind = boundary;
    cell.emptyPockets = false;

    fgVector2 crossing[4];
    int crossingEdges[4];
    int crossingCount = 0;
    for (int e = 0; e < 4; ++e) {
        const int next = (e + 1) % 4;
        if (inside[e] == inside[next]) continue;
        // The ends lie on different sides of the threshold, so the divisor is never zero. Values 0
        // and 200 with threshold 50 give t = 0.25.
        const float t = (threshold - values[e]) / (values[next] - values[e]);
        crossing[e] = Add(corners[e], Scale(Sub(corners[next], corners[e]), t));
        crossingEdges[crossingCount++] = e;
    }

    // The normal points to the empty side, judged by a corner off the segment's line: the corner a saddle
    // segment cuts off, or else the corner farthest from the line.
    auto addSegment = [&](fgVector2 a, fgVector2 b, int reference) {
        const fgVector2 along = Sub(b, a);
        const float length = Length(along);
        // Both crossings meet in one point when, for example, the only inside corner equals the
        // threshold exactly. The cell then stays a boundary without a segment.
        if (!(length > 0)) return;
        Segment segment{a, b, {-along.y / length, along.x / length}};
        if (reference < 0) {
            reference = 0;
            for (int c = 1; c < 4; ++c)
                if (std::abs(Dot(Sub(corners[c], a), segment.outward)) >
                    std::abs(Dot(Sub(corners[reference], a), segment.outward)))
                    reference = c;
        }
        const float side = Dot(Sub(corners[reference], a), segment.outward);
        // Flips the normal when its positive side holds an inside corner or its negative side an
        // empty one.
        if ((side > 0) == inside[reference]) segment.outward = Scale(segment.outward, -1);
        cell.segments[cell.segmentCount++] = segment;
    };

    if (crossingCount == 2) {
        addSegment(crossing[crossingEdges[0]], crossing[crossingEdges[1]], -1);
        return;
    }
    // A saddle: cut off the two corners that disagree with the cell's centre. Corner c lies between
    // edges c - 1 and c.
    const bool centreInside = (values[0] + values[1] + values[2] + values[3]) * 0.25f >= threshold;
    // Corner values 1, 0, 1, 0 average 0.5: with threshold 0.4 the centre is solid and the empty
    // corners become pockets; with 0.6 the solid corners are cut off instead.
    cell.emptyPockets = centreInside;
    for (int c = 0; c < 4; ++c)
        if (inside[c] != centreInside) addSegment(crossing[(c + 3) % 4], crossing[c], c);
}

// Works in texture space and returns true only if it moved g. A point in the solid goes to the
// nearest segment and out by contact along its normal; a point on the empty side but closer than
// contact is pushed away to that distance.
bool FluidGround::PushOutOfBoundary(const Cell& cell, float contact, fgVector2& g) {
    // Inside the solid part of the cell: behind a segment, or, where the segments bound empty pockets,
    // in none of them.
    bool behindAny = false;
    bool beforeAny = false;
    int nearest = -1;
    float nearestDistance = INFINITY;
    // Two are enough, since a saddle has exactly two corners that disagree with its centre.
    fgVector2 closest[2];
    for (int s = 0; s < cell.segmentCount; ++s) {
        const Segment& segment = cell.segments[s];
        const float side = Dot(Sub(g, segment.a), segment.outward);
        behindAny |= side <= 0;
        beforeAny |= side > 0;
        closest[s] = ClosestOnSegment(g, segment.a, segment.b);
        const float distance = Length(Sub(g, closest[s]));
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = s;
        }
    }
    // A boundary cell whose segment had no length offers nothing to push against.
    if (nearest < 0) return false;
    const bool inSolid = cell.emptyPockets ? !beforeAny : behindAny;
    if (inSolid) {
        g = Add(closest[nearest], Scale(cell.segments[nearest].outward, contact));
        return true;
    }
    bool moved = false;
    for (int s = 0; s < cell.segmentCount; ++s) {
        const fgVector2 away = Sub(g, ClosestOnSegment(g, cell.segments[s].a, cell.segments[s].b));
        const float distance = Length(away);
        if (distance > 0 && distance < contact) {
            // For distance 2 and contact 5 the factor is 1.5, which adds 3 and makes the distance
            // 5. The next segment is then measured from the moved point.
            g = Add(g, Scale(away, contact / distance - 1));
            moved = true;
        }
    }
    return moved;
}

const FluidGround::Cell* FluidGround::CellAt(fgVector2 g) const {
    // Written as a negated range test so that NaN coordinates also give null. Inside the range the
    // casts below round down: (2.7, 3.1) is in cell (2, 3).
    if (!(g.x >= 0 && g.y >= 0 && g.x < float(width - 1) && g.y < float(height - 1))) return nullptr;
    const int x = static_cast<int>(g.x);
    const int y = static_cast<int>(g.y);
    return &cells[static_cast<size_t>(y) * (width - 1) + x];
}

// Searches square rings of cells outward from the point's own cell, and writes the outputs only
// when a segment is found.
bool FluidGround::NearestContour(fgVector2 g, fgVector2& point, fgVector2& outward) const {
    const int cx = static_cast<int>(g.x);
    const int cy = static_cast<int>(g.y);
    float best = INFINITY;
    // Enough rings to reach every cell from any starting cell in the grid.
    const int rings = std::max(width, height);
    for (int ring = 0; ring <= rings; ++ring) {
        // Cells on this ring lie at least ring - 1 away.
        if (float(ring - 1) > best) break;
        for (int y = cy - ring; y <= cy + ring; ++y) {
            // The first and last rows of a ring visit every cell, the rows between only its two
            // ends, so inner cells are not searched again. Ring 2 visits five cells in its outer
            // rows and two in the others.
            const int step = (y == cy - ring || y == cy + ring) ? 1 : 2 * ring;
            for (int x = cx - ring; x <= cx + ring; x += std::max(step, 1)) {
                if (x < 0 || y < 0 || x >= width - 1 || y >= height - 1) continue;
                const Cell& cell = cells[static_cast<size_t>(y) * (width - 1) + x];
                for (int s = 0; s < cell.segmentCount; ++s) {
                    const fgVector2 c = ClosestOnSegment(g, cell.segments[s].a, cell.segments[s].b);
                    const float distance = Length(Sub(g, c));
                    if (distance < best) {
                        best = distance;
                        point = c;
                        outward = cell.segments[s].outward;
                    }
                }
            }
        }
    }
    // False when there is no contour at all, as in a fully solid texture; Collide then leaves the
    // particle where it is.
    return best < INFINITY;
}

void FluidGround::Collide(FluidParticle* particles, int count, const FluidSimulationPars& pars,
                          float rotation) const {
    if (cells.empty()) return;
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    // Boundary cells use the radius from the simulation parameters, solid cells the fluidR given
    // at construction; both are scaled to texture units before padding is added.
    const float contact = pars.r * world2collisionScale + padding;
    const float pushOut = fluidR * world2collisionScale + padding;
    for (int p = 0; p < count; ++p) {
        FluidParticle& particle = particles[p];
        const fgVector2 mapped =
            Add(Scale(Add(particle.pos, worldCollisionOffset), world2collisionScale), textureOffset);
        // The rotation, in radians, turns about the origin of texture space after the offset has
        // been applied.
        fgVector2 g = Rotate(mapped, c, s);
        const Cell* cell = CellAt(g);
        if (cell == nullptr || cell->kind == empty) continue;
        if (cell->kind == solid) {
            fgVector2 point;
            fgVector2 outward;
            if (!NearestContour(g, point, outward)) continue;
            g = Add(point, Scale(outward, pushOut));
        } else if (!PushOutOfBoundary(*cell, contact, g)) {
            continue;
        }
        // Undoes the mapping in reverse order, so world2collisionScale must not be zero. Without
        // rotation, position 3 with offset 1, scale 2 and texture offset 4 maps to 12, and (12 -
        // 4) / 2 - 1 gives 3 again.
        const fgVector2 back = Rotate(g, c, -s);
        particle.pos =
            Sub(Scale(Sub(back, textureOffset), 1.0f / world2collisionScale), worldCollisionOffset);
    }
}
