/*
 * Reduces a triangle mesh to polylines along its middle. FindCenterLines clears the member lists
 * and runs the steps in a fixed order, each one reading what the earlier ones left. Edges are
 * split into shared and border edges, midpoints of shared edges become points, points with a
 * common triangle are linked by segments, and walking uses up the segments to make lines. The
 * remaining steps edit those lines in place, so the public clean-up methods work on the state of
 * the latest run.
 */
#include "geometry/MeshCenterLine.h"

#include "core/Utils.h"
#include "engine/math/Scalar.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace rb {

namespace {

constexpr float kDuplicateDistance = 0.001f;
constexpr float kClosedEndDegrees = 1;
constexpr float kUnneededDegrees = 2.5f;
constexpr float kJoinDegrees = 5;

// The angle in degrees between two directions; 0 when either has no length.
float AngleBetween(Vec3 u, Vec3 v) {
    const float lu = u.Length(), lv = v.Length();
    if (lu <= 0 || lv <= 0) return 0;
    // Rounding can push the cosine slightly outside -1 to 1, where acos gives no number.
    const float c = std::clamp((u.x * v.x + u.y * v.y + u.z * v.z) / (lu * lv), -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

} // namespace

std::vector<MeshCenterLine::Line> MeshCenterLine::FindCenterLines(const Mesh& m) {
    _sharedEdges.clear(), _unsharedEdges.clear(), _segments.clear(), _points.clear(), _centerLines.clear();
    CollectEdges(m);
    CollectPoints();
    LinkPoints();
    WalkLines();
    RemoveDuplicatePoints();
    RemoveClosedEndPoints();
    // A call removes at most one line and a successful join turns two lines into one, so both
    // loops come to an end.
    while (RemoveEmptySegments()) {
    }
    while (TryToConnectLines()) {
    }
    // Runs after the joins so that needless points at the seams go too.
    RemoveUnneededPoints();
    return _centerLines;
}

// Edges match by vertex index, not position, so two vertices at one spot keep their triangles
// apart. Triangles (0, 1, 2) and (2, 1, 3) give one shared edge, 1-2, and four border edges.
void MeshCenterLine::CollectEdges(const Mesh& m) {
    const std::vector<uint32_t>& indices = m.Indices(0);
    const std::vector<Vec3>& verts = m.Positions();
    std::vector<MeshEdge> all;
    std::unordered_map<int64_t, size_t> byHash;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = static_cast<int>(indices[i]), b = static_cast<int>(indices[i + 1]),
                  c = static_cast<int>(indices[i + 2]);
        const int triangle = static_cast<int>(i / 3);
        for (auto [p, q] : {std::pair{a, b}, std::pair{a, c}, std::pair{c, b}}) {
            auto [it, added] = byHash.try_emplace(MeshEdge::GetHash(p, q), all.size());
            if (added) {
                all.emplace_back(p, q, triangle);
            } else {
                all[it->second].tri2 = triangle;
                // This is a copy whose end positions are not set yet; the last loop fills them in.
                _sharedEdges.push_back(all[it->second]);
            }
        }
    }
    for (MeshEdge& e : all) {
        if (e.tri2 >= 0) continue;
        // ai is the smaller index and bi the larger, so these two tests cover both ends.
        if (e.ai < 0 || e.bi >= static_cast<int>(verts.size())) continue;
        e.a = verts[static_cast<size_t>(e.ai)];
        e.b = verts[static_cast<size_t>(e.bi)];
        _unsharedEdges.push_back(e);
    }
    // Midpoints need the shared edges' ends too.
    for (MeshEdge& e : _sharedEdges)
        if (e.ai >= 0 && e.bi < static_cast<int>(verts.size()))
            e.a = verts[static_cast<size_t>(e.ai)], e.b = verts[static_cast<size_t>(e.bi)];
}

// Without border edges the result is the largest float.
float MeshCenterLine::GetClosestDist(const Vec3& p) const {
    float best = std::numeric_limits<float>::max();
    for (const MeshEdge& e : _unsharedEdges)
        best = std::min(best, Utils::DistanceToSegment(p, e.a, e.b));
    return best;
}

void MeshCenterLine::CollectPoints() {
    if (_sharedEdges.empty()) return;
    std::vector<float> distances;
    double sum = 0;
    for (const MeshEdge& e : _sharedEdges) {
        distances.push_back(GetClosestDist((e.a + e.b) * 0.5f));
        sum += distances.back();
    }
    const double mean = sum / static_cast<double>(distances.size());
    std::vector<MeshEdge> kept;
    for (size_t i = 0; i < _sharedEdges.size(); ++i) {
        // The comparison is strict: distances 1, 2 and 6 have mean 3 and keep only the 6, while
        // equal distances such as 2, 2, 2 keep none. A mesh with a single shared edge therefore
        // gives no points.
        if (!(distances[i] > mean)) continue;
        CenterLinePoint point;
        point.pos = (_sharedEdges[i].a + _sharedEdges[i].b) * 0.5f;
        point.distToEdge = distances[i];
        point.idx = static_cast<int>(kept.size());
        _points.push_back(point);
        kept.push_back(_sharedEdges[i]);
    }
    _sharedEdges = std::move(kept); // point k belongs to shared edge k
}

void MeshCenterLine::LinkPoints() {
    for (size_t k = 0; k < _sharedEdges.size(); ++k)
        for (size_t j = k + 1; j < _sharedEdges.size(); ++j) {
            const MeshEdge &ek = _sharedEdges[k], &ej = _sharedEdges[j];
            // Shared edges have both triangles set, so an unset -1 can never match another here. A
            // triangle with three kept edges links all three points to one another.
            if (ek.tri1 == ej.tri1 || ek.tri1 == ej.tri2 || ej.tri1 == ek.tri2 || ej.tri2 == ek.tri2) {
                _segments.push_back({static_cast<int>(k), static_cast<int>(j)});
                ++_points[k].segmentsCount;
                ++_points[j].segmentsCount;
            }
        }
}

int MeshCenterLine::GetNextUnusedPoint(int point) const {
    for (const CenterLineSegment& s : _segments) {
        const int other = s.a == point ? s.b : s.b == point ? s.a : -1;
        if (other >= 0 && _points[static_cast<size_t>(other)].lineIdx < 0) return other;
    }
    return -1;
}

void MeshCenterLine::WalkLines() {
    std::vector<std::vector<int>> lines;
    bool anyStart = false;
    while (!_segments.empty()) {
        const bool madeBefore = anyStart;
        anyStart = false;
        for (size_t p = 0; p < _points.size(); ++p) {
            CenterLinePoint& start = _points[p];
            if (start.lineIdx >= 0 || start.segmentsCount == 0) continue;
            // Ends first; once a pass finds none (only loops are left), any point starts a line.
            if (start.segmentsCount != 1 && madeBefore) continue;
            const int line = static_cast<int>(lines.size());
            start.lineIdx = line;
            std::vector<int> walk{static_cast<int>(p)};
            for (int next = GetNextUnusedPoint(walk.back()); next >= 0;
                 next = GetNextUnusedPoint(walk.back())) {
                _points[static_cast<size_t>(next)].lineIdx = line;
                walk.push_back(next);
                // The walk goes on only through points with exactly two links. An end or a
                // junction is still added as the last point, and its lineIdx keeps other walks
                // from stepping onto it.
                if (_points[static_cast<size_t>(next)].segmentsCount != 2) break;
            }
            // A start whose neighbours are all taken gives a line of one point, which
            // RemoveEmptySegments drops later.
            lines.push_back(std::move(walk));
            anyStart = true;
        }
        // A segment is used up once either end lies on a line, and the link counts of both ends
        // fall with it. Going backwards keeps the remaining indices valid.
        for (size_t s = _segments.size(); s-- > 0;) {
            CenterLinePoint &a = _points[static_cast<size_t>(_segments[s].a)],
                            &b = _points[static_cast<size_t>(_segments[s].b)];
            if (a.lineIdx < 0 && b.lineIdx < 0) continue;
            --a.segmentsCount, --b.segmentsCount;
            _segments.erase(_segments.begin() + static_cast<std::ptrdiff_t>(s));
        }
        if (!anyStart) anyStart = !madeBefore; // a pass without a line: the next takes any point
    }
    for (const auto& walk : lines) {
        Line& line = _centerLines.emplace_back();
        for (int p : walk)
            line.push_back(_points[static_cast<size_t>(p)]);
    }
}

// After an erase the index stays, so the next point is compared with the same kept one: x = 0,
// 0.0005, 0.0012 keeps the first and the last.
void MeshCenterLine::RemoveDuplicatePoints() {
    for (Line& line : _centerLines)
        for (size_t i = 1; i < line.size();) {
            if ((line[i].pos - line[i - 1].pos).Length() < kDuplicateDistance)
                line.erase(line.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
}

// Drops at most one point from each end, where the line hooks into a corner: the last step is
// shorter than the mean border distance of its two points and the line bends there. With distances
// 3 and 5 the limit is 4, so a step of 2 with a 30 degree bend goes, while a straight one stays.
void MeshCenterLine::RemoveClosedEndPoints() {
    for (Line& line : _centerLines) {
        if (line.size() <= 2) continue;
        auto closedEnd = [](const CenterLinePoint& end, const CenterLinePoint& next,
                            const CenterLinePoint& after) {
            const float near = (end.distToEdge + next.distToEdge) * 0.5f;
            return (next.pos - end.pos).Length() < near &&
                   AngleBetween(next.pos - end.pos, after.pos - next.pos) > kClosedEndDegrees;
        };
        if (closedEnd(line[0], line[1], line[2])) line.erase(line.begin());
        // The size is read again after the possible erase, so a line of three points cannot lose
        // both ends.
        const size_t n = line.size();
        if (n > 2 && closedEnd(line[n - 1], line[n - 2], line[n - 3])) line.pop_back();
    }
}

bool MeshCenterLine::RemoveEmptySegments() {
    for (size_t i = 0; i < _centerLines.size(); ++i)
        if (_centerLines[i].size() <= 1) {
            _centerLines.erase(_centerLines.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

// Tests x and y only; depth plays no part.
bool MeshCenterLine::IntersectsWithUnsharedEdges(const Vec3& a, const Vec3& b) const {
    Vec2 hit;
    for (const MeshEdge& e : _unsharedEdges)
        if (Utils::Segment2SegmentIntersection(a.XY(), b.XY(), e.a.XY(), e.b.XY(), hit)) return true;
    return false;
}

// Joins the first line that has a suitable partner to the nearest such end, then returns because
// the indices have shifted. The outcome therefore depends on the order of the lines.
bool MeshCenterLine::TryToConnectLines() {
    struct Join {
        size_t j = 0;
        int kind = -1; // 0 start-start, 1 start-end, 2 end-start, 3 end-end
        float distance = std::numeric_limits<float>::max();
    };
    for (size_t i = 0; i < _centerLines.size(); ++i) {
        const Line& li = _centerLines[i];
        if (li.size() < 2) continue;
        const Vec3 iStart = li.front().pos, iEnd = li.back().pos;
        // Both directions point out of the line, from the neighbouring point to the end, so a gap
        // that continues the line has a small angle to them.
        const Vec3 outStart = iStart - li[1].pos, outEnd = iEnd - li[li.size() - 2].pos;
        Join best;
        for (size_t j = 0; j < _centerLines.size(); ++j) {
            if (j == i || _centerLines[j].empty()) continue;
            const Vec3 jStart = _centerLines[j].front().pos, jEnd = _centerLines[j].back().pos;
            const struct {
                Vec3 from, to, out;
            } options[4] = {{iStart, jStart, outStart},
                            {iStart, jEnd, outStart},
                            {iEnd, jStart, outEnd},
                            {iEnd, jEnd, outEnd}};
            for (int k = 0; k < 4; ++k) {
                const auto& o = options[k];
                // Ends that already touch give a gap without length, for which AngleBetween
                // returns 0, so they pass.
                if (AngleBetween(o.to - o.from, o.out) > kJoinDegrees) continue;
                if (IntersectsWithUnsharedEdges(o.from, o.to)) continue;
                const float d = (o.to - o.from).Length();
                // Among nearly equal distances the option found first stays.
                if (d < best.distance && !Approximately(d, best.distance)) best = {j, k, d};
            }
        }
        if (best.kind < 0) continue;
        Line a = _centerLines[i], b = _centerLines[best.j];
        // The joint must be at the end of a and the start of b. For start-end, 1 2 3 and 7 8 9
        // become 3 2 1 and 9 8 7, joined as 3 2 1 9 8 7.
        if (best.kind == 0 || best.kind == 1) std::reverse(a.begin(), a.end());
        if (best.kind == 1 || best.kind == 3) std::reverse(b.begin(), b.end());
        a.insert(a.end(), b.begin(), b.end());
        // Stored before the erase, which moves line i down by one when the partner stands before
        // it.
        _centerLines[i] = std::move(a);
        _centerLines.erase(_centerLines.begin() + static_cast<std::ptrdiff_t>(best.j));
        return true;
    }
    return false;
}

// End points always stay. Each turn is measured from the last kept point, so many small turns in
// one direction add up instead of being lost one by one.
void MeshCenterLine::RemoveUnneededPoints() {
    for (Line& line : _centerLines)
        for (size_t i = 1; i + 1 < line.size();) {
            if (AngleBetween(line[i].pos - line[i - 1].pos, line[i + 1].pos - line[i].pos) < kUnneededDegrees)
                line.erase(line.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
}

} // namespace rb
