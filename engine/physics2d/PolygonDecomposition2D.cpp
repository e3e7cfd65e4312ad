/*
 * Converts float paths into small convex polygons by way of an integer grid. DecomposePolygonPaths
 * snaps and unites the input into a tree of outer rings and holes, which DecomposeTree walks. A
 * ring without holes is triangulated and its triangles are merged again; a ring with holes is cut
 * in two by SplitAtHole, and each half goes back through DecomposeTree until no hole is left. The
 * finished pieces gather in one shared out list and are scaled back to floats at the end.
 */
#include "engine/physics2d/PolygonDecomposition2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <polyclipping/clipper.hpp>
#include <utility>

namespace rb {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Integer coordinates make the ear and convexity tests exact.
constexpr double kScale = 1024.0;
// Splitting a region at one of its holes always opens that hole, so the depth is bounded by the
// hole count; the cap only guards against a pathological input.
constexpr int kMaxSplitDepth = 64;
// Far beyond any scene; keeps the snapped coordinates inside the range the integer tests and the
// clipper can take, so a wild point is dropped like a non-finite one instead of ending the game.
constexpr float kMaxCoordinate = 1e6f;

// Positive when a, b, c turn left, zero when they lie on one line. With coordinates up to 1e6 *
// 1024 = 1.024e9, a difference reaches 2.048e9 and the two products together about 8.4e18, which
// still fits a signed 64-bit integer. Raising kScale or kMaxCoordinate uses up that margin.
cInt Cross(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

// Holds only for a counter-clockwise triangle. The border counts as inside, so a vertex that
// merely touches a candidate ear blocks it.
bool InTriangleOrOnBorder(const IntPoint& p, const IntPoint& a, const IntPoint& b, const IntPoint& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon.
std::vector<Path> Triangulate(Path polygon) {
    std::vector<Path> triangles;
    while (polygon.size() > 3) {
        const size_t n = polygon.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const IntPoint& a = polygon[(i + n - 1) % n];
            const IntPoint& b = polygon[i];
            const IntPoint& c = polygon[(i + 1) % n];
            // A reflex or flat corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                const IntPoint& p = polygon[j];
                // Corners are matched by coordinates, not by index, so a second vertex at the same
                // spot as a corner does not block the ear.
                if (p == a || p == b || p == c) continue;
                empty = !InTriangleOrOnBorder(p, a, b, c);
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            // Removing the ear's tip leaves a polygon with one vertex less, and the search starts
            // over on it, since a and c now have new neighbours.
            polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (clipped) continue;
        // No ear: only a flat vertex can be in the way; drop one, or give up on the rest.
        bool removed = false;
        for (size_t i = 0; i < n && !removed; ++i) {
            if (Cross(polygon[(i + n - 1) % n], polygon[i], polygon[(i + 1) % n]) == 0) {
                polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
        // Gives up with the triangles found so far; the rest of the polygon stays uncovered.
        if (!removed) return triangles;
    }
    if (polygon.size() == 3 && Cross(polygon[0], polygon[1], polygon[2]) > 0) triangles.push_back(polygon);
    return triangles;
}

// Drops flat vertices; false if the polygon is not convex or has too many points.
bool MakeConvex(Path& polygon, size_t maxPoints) {
    // After an erase the index stays put, because the next vertex has moved into that slot. The
    // point limit is checked only at the end, so flat vertices do not count against it. On failure
    // the polygon may already be shortened, so pass a copy that can be thrown away.
    for (size_t i = 0; i < polygon.size() && polygon.size() >= 3;) {
        const size_t n = polygon.size();
        cInt turn = Cross(polygon[(i + n - 1) % n], polygon[i], polygon[(i + 1) % n]);
        if (turn < 0) return false;
        if (turn == 0) {
            polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return polygon.size() >= 3 && polygon.size() <= maxPoints;
}

using Edge = std::pair<std::pair<cInt, cInt>, std::pair<cInt, cInt>>;
// Edges are directed. Two counter-clockwise neighbours run along their common edge in opposite
// directions, so a piece finds its neighbour by looking up the reversed edge.
Edge MakeEdge(const IntPoint& a, const IntPoint& b) { return {{a.X, a.Y}, {b.X, b.Y}}; }

// Hertel-Mehlhorn: remove diagonals between triangles while the union stays convex and small.
std::vector<Path> MergeConvex(std::vector<Path> pieces, size_t maxPoints) {
    // Each entry must name an edge its piece still has, since the merge below searches that piece
    // for the edge's end point.
    std::map<Edge, size_t> owner;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t k = 0; k < pieces[i].size(); ++k)
            owner[MakeEdge(pieces[i][k], pieces[i][(k + 1) % pieces[i].size()])] = i;
    std::vector<bool> alive(pieces.size(), true);
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t k = 0; alive[i] && k < pieces[i].size(); ++k) {
            Path& a = pieces[i];
            const IntPoint from = a[k], to = a[(k + 1) % a.size()];
            auto it = owner.find(MakeEdge(to, from));
            // No owner means an outer border, or an edge whose neighbour no longer has the same
            // end points.
            if (it == owner.end() || it->second == i || !alive[it->second]) continue;
            const size_t j = it->second;
            const Path& b = pieces[j];
            const size_t l = static_cast<size_t>(std::find(b.begin(), b.end(), to) - b.begin());
            // For a = A B C and b = C B D sharing the edge B to C, the first loop gives C A B and
            // the second adds D, making C A B D with the common edge gone.
            Path merged;
            for (size_t s = 0; s < a.size(); ++s)
                merged.push_back(a[(k + 1 + s) % a.size()]); // to .. from
            for (size_t s = 2; s < b.size(); ++s)
                merged.push_back(b[(l + s) % b.size()]); // after from .. before to
            if (!MakeConvex(merged, maxPoints)) continue;
            // Old edges go out before a is overwritten, as its old points are needed to find them.
            // MakeConvex may have dropped vertices, so the new edges can differ from the old ones.
            for (size_t s = 0; s < b.size(); ++s)
                owner.erase(MakeEdge(b[s], b[(s + 1) % b.size()]));
            for (size_t s = 0; s < a.size(); ++s)
                owner.erase(MakeEdge(a[s], a[(s + 1) % a.size()]));
            a = std::move(merged);
            for (size_t s = 0; s < a.size(); ++s)
                owner[MakeEdge(a[s], a[(s + 1) % a.size()])] = i;
            // Absorbed pieces are only marked, because erasing them would shift the indices stored
            // in owner.
            alive[j] = false;
            // The loop's increment wraps this back to 0. Every merge retires a piece, so the
            // restarts come to an end.
            k = static_cast<size_t>(-1); // the piece changed: look at all its edges again
        }
    }
    std::vector<Path> out;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (alive[i]) out.push_back(std::move(pieces[i]));
    return out;
}

void AddConvexPieces(Path outer, size_t maxPoints, std::vector<Path>& out) {
    // Triangulate accepts only left turns as ears, so a clockwise ring would yield nothing.
    if (!ClipperLib::Orientation(outer)) std::reverse(outer.begin(), outer.end());
    for (Path& piece : MergeConvex(Triangulate(std::move(outer)), maxPoints))
        out.push_back(std::move(piece));
}

void DecomposeTree(const ClipperLib::PolyNode& node, size_t maxPoints, int depth, std::vector<Path>& out);

// Cuts a region (outer ring and its holes) at a vertical line through its first hole.
void SplitAtHole(const Paths& region, size_t maxPoints, int depth, std::vector<Path>& out) {
    // At the cap the region is left out instead of being cut further.
    if (depth >= kMaxSplitDepth) return;
    cInt minX = region[1][0].X, maxX = minX;
    for (const IntPoint& p : region[1])
        minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
    cInt lo = region[0][0].X, hi = lo, bottom = region[0][0].Y, top = bottom;
    for (const IntPoint& p : region[0]) {
        lo = std::min(lo, p.X), hi = std::max(hi, p.X);
        bottom = std::min(bottom, p.Y), top = std::max(top, p.Y);
    }
    // The middle of the hole's width makes the line pass through the hole, so it becomes part of
    // each half's outline. A hole from 10 to 21 is cut at 10 + 11 / 2 = 15.
    const cInt split = minX + (maxX - minX) / 2;
    // Both boxes share the cut line, so no gap opens between the halves, and reach one grid step
    // past the region elsewhere.
    const Path halves[2] = {{{lo - 1, bottom - 1}, {split, bottom - 1}, {split, top + 1}, {lo - 1, top + 1}},
                            {{split, bottom - 1}, {hi + 1, bottom - 1}, {hi + 1, top + 1}, {split, top + 1}}};
    for (const Path& half : halves) {
        ClipperLib::Clipper clipper;
        clipper.StrictlySimple(true);
        // Holes come from the clipper wound against their outer ring, so the non-zero rule keeps
        // them empty here.
        clipper.AddPaths(region, ClipperLib::ptSubject, true);
        clipper.AddPath(half, ClipperLib::ptClip, true);
        ClipperLib::PolyTree tree;
        clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        DecomposeTree(tree, maxPoints, depth + 1, out);
    }
}

// Tree levels alternate between outer rings and holes. Calling this on a hole therefore treats its
// children as outer rings again, at the same depth because nothing was cut.
void DecomposeTree(const ClipperLib::PolyNode& node, size_t maxPoints, int depth, std::vector<Path>& out) {
    for (const ClipperLib::PolyNode* outer : node.Childs) {
        if (outer->Contour.size() >= 3) {
            Paths region{outer->Contour};
            for (const ClipperLib::PolyNode* hole : outer->Childs)
                if (hole->Contour.size() >= 3) region.push_back(hole->Contour);
            if (region.size() == 1) {
                AddConvexPieces(region[0], maxPoints, out);
            } else {
                SplitAtHole(region, maxPoints, depth, out);
            }
        }
        // Islands inside the holes.
        for (const ClipperLib::PolyNode* hole : outer->Childs)
            DecomposeTree(*hole, maxPoints, depth, out);
    }
}

} // namespace

std::vector<std::vector<Vec2>> DecomposePolygonPaths(const std::vector<std::vector<Vec2>>& paths,
                                                     int maxPoints) {
    const size_t limit = static_cast<size_t>(std::clamp(maxPoints, 3, 8));
    Paths input;
    for (const std::vector<Vec2>& path : paths) {
        Path scaled;
        for (Vec2 p : path) {
            // Written as a negated comparison so that NaN, which fails every comparison, is
            // dropped too. Only the point goes; the path continues with its remaining points.
            if (!(std::fabs(p.x) <= kMaxCoordinate) || !(std::fabs(p.y) <= kMaxCoordinate)) continue;
            // A coordinate of 0.3 becomes 307.2, is rounded to 307 and comes back as about 0.2998.
            scaled.push_back({static_cast<cInt>(std::llround(p.x * kScale)),
                              static_cast<cInt>(std::llround(p.y * kScale))});
        }
        if (scaled.size() >= 3) input.push_back(std::move(scaled));
    }
    // Runs before the union to remove vertices that nearly coincide or lie nearly on a line at
    // grid scale; a path that collapses ends up empty.
    ClipperLib::CleanPolygons(input);
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPaths(input, ClipperLib::ptSubject, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);

    std::vector<Path> pieces;
    DecomposeTree(tree, limit, 0, pieces);
    std::vector<std::vector<Vec2>> result;
    for (const Path& piece : pieces) {
        std::vector<Vec2>& points = result.emplace_back();
        for (const IntPoint& p : piece)
            points.push_back({static_cast<float>(p.X / kScale), static_cast<float>(p.Y / kScale)});
    }
    return result;
}

} // namespace rb
