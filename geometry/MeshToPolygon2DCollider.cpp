#include "geometry/MeshToPolygon2DCollider.h"

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace rb {

namespace {

constexpr float kSamePositionSq = 1e-10f; // squared distance under which two vertices are one
constexpr float kSamePosition = 1e-5f;    // its square root

using Edge = MeshToPolygon2DCollider::Edge;

// For every vertex, the id of the place it stands at: the index of a vertex at the same position
// found before it in x order, or its own. Comparing places is then comparing two integers, which
// keeps the border search of a long stroke linear instead of quadratic.
std::vector<int> PlaceIds(const std::vector<Vec3>& verts) {
    std::vector<int> order(verts.size());
    std::iota(order.begin(), order.end(), 0);
    auto x = [&](int i) { // a vertex that is not a number sorts last rather than breaking the sort
        const float value = verts[static_cast<size_t>(i)].x;
        return std::isnan(value) ? std::numeric_limits<float>::infinity() : value;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return x(a) < x(b); });
    std::vector<int> ids(verts.size());
    for (size_t k = 0; k < order.size(); ++k) {
        const auto i = static_cast<size_t>(order[k]);
        ids[i] = order[k];
        for (size_t j = k; j-- > 0;) {
            const auto other = static_cast<size_t>(order[j]);
            if (verts[i].x - verts[other].x >= kSamePosition) break;
            if ((verts[i] - verts[other]).SqrLength() < kSamePositionSq) {
                ids[i] = ids[other];
                break;
            }
        }
    }
    return ids;
}

// The place of a vertex; -1 for an index outside the vertex list, which matches nothing.
int Place(const std::vector<int>& ids, int v) {
    return v >= 0 && static_cast<size_t>(v) < ids.size() ? ids[static_cast<size_t>(v)] : -1;
}

uint64_t Key(int from, int to) { return uint64_t(uint32_t(from)) << 32 | uint32_t(to); }

// Edge positions grouped by a key, each group ascending, in one sorted array; every group keeps a
// cursor so that taking from its front or its back costs nothing per edge.
class EdgeGroups {
public:
    void Add(uint64_t key, int position) { entries.push_back({key, position}); }
    void Seal() {
        std::sort(entries.begin(), entries.end());
        front.assign(entries.size(), 0);
        back.assign(entries.size(), 0);
        for (size_t lo = 0, hi = 0; lo < entries.size(); lo = hi) {
            for (hi = lo; hi < entries.size() && entries[hi].key == entries[lo].key;)
                ++hi;
            front[lo] = lo;
            back[lo] = hi;
        }
    }
    // The lowest position of the group that `skip` does not pass over, or -1.
    template <class Skip> int First(uint64_t key, Skip&& skip) {
        const size_t lo = Find(key);
        if (lo == kNone) return -1;
        size_t& at = front[lo];
        while (at < back[lo] && skip(entries[at].position))
            ++at;
        return at < back[lo] ? entries[at].position : -1;
    }
    // The highest position of the group that `skip` does not pass over, taken out; or -1.
    template <class Skip> int TakeLast(uint64_t key, Skip&& skip) {
        const size_t lo = Find(key);
        if (lo == kNone) return -1;
        size_t& end = back[lo];
        while (end > front[lo] && skip(entries[end - 1].position))
            --end;
        return end > front[lo] ? entries[--end].position : -1;
    }

private:
    static constexpr size_t kNone = ~size_t(0);
    struct Entry {
        uint64_t key;
        int position;
        bool operator<(const Entry& o) const { return key != o.key ? key < o.key : position < o.position; }
    };
    size_t Find(uint64_t key) const {
        auto it = std::lower_bound(entries.begin(), entries.end(), Entry{key, -1});
        return it != entries.end() && it->key == key ? static_cast<size_t>(it - entries.begin()) : kNone;
    }
    std::vector<Entry> entries;
    std::vector<size_t> front, back; // per group, kept at the group's first entry
};

// Grows the path from its last edge: each time the earliest border edge that starts where the
// last edge ends, or ends where it starts, is taken out of the border and appended.
void Chain(std::vector<Edge>& path, std::vector<Edge>& border, const std::vector<int>& ids) {
    if (path.empty() || border.empty()) return;
    EdgeGroups byStart, byEnd;
    for (size_t i = 0; i < border.size(); ++i) {
        const int from = Place(ids, border[i].v1), to = Place(ids, border[i].v2);
        if (from >= 0) byStart.Add(uint32_t(from), static_cast<int>(i));
        if (to >= 0) byEnd.Add(uint32_t(to), static_cast<int>(i));
    }
    byStart.Seal();
    byEnd.Seal();
    std::vector<char> used(border.size(), 0);
    auto isUsed = [&](int position) { return used[static_cast<size_t>(position)] != 0; };
    for (;;) {
        const Edge last = path.back();
        const int end = Place(ids, last.v2), start = Place(ids, last.v1);
        const int afterEnd = end < 0 ? -1 : byStart.First(uint32_t(end), isUsed);
        const int beforeStart = start < 0 ? -1 : byEnd.First(uint32_t(start), isUsed);
        if (afterEnd < 0 && beforeStart < 0) break;
        const int next = afterEnd < 0      ? beforeStart
                         : beforeStart < 0 ? afterEnd
                                           : std::min(afterEnd, beforeStart);
        used[static_cast<size_t>(next)] = 1;
        path.push_back(border[static_cast<size_t>(next)]);
    }
    size_t kept = 0;
    for (size_t i = 0; i < border.size(); ++i)
        if (!used[i]) border[kept++] = border[i];
    border.resize(kept);
}

} // namespace

std::vector<MeshToPolygon2DCollider::Edge>
MeshToPolygon2DCollider::GetEdges(const std::vector<uint32_t>& aIndices) {
    std::vector<Edge> edges;
    edges.reserve(aIndices.size());
    for (size_t i = 0; i + 2 < aIndices.size(); i += 3) {
        const int a = static_cast<int>(aIndices[i]), b = static_cast<int>(aIndices[i + 1]),
                  c = static_cast<int>(aIndices[i + 2]);
        const int t = static_cast<int>(i);
        edges.push_back({a, b, t});
        edges.push_back({b, c, t});
        edges.push_back({c, a, t});
    }
    return edges;
}

std::vector<MeshToPolygon2DCollider::Edge>
MeshToPolygon2DCollider::FindNotSharedEdges(std::vector<Edge> aEdges, const std::vector<Vec3>& verts) {
    // From the last edge down, each edge takes out the latest edge before it that runs the other
    // way between the same places, if one is left.
    const std::vector<int> ids = PlaceIds(verts);
    EdgeGroups byDirection;
    for (size_t i = 0; i < aEdges.size(); ++i) {
        const int from = Place(ids, aEdges[i].v1), to = Place(ids, aEdges[i].v2);
        if (from >= 0 && to >= 0) byDirection.Add(Key(from, to), static_cast<int>(i));
    }
    byDirection.Seal();
    std::vector<char> removed(aEdges.size(), 0);
    for (auto a = static_cast<int>(aEdges.size()) - 1; a >= 1; --a) {
        const int from = Place(ids, aEdges[static_cast<size_t>(a)].v1),
                  to = Place(ids, aEdges[static_cast<size_t>(a)].v2);
        if (removed[static_cast<size_t>(a)] || from < 0 || to < 0) continue;
        // Positions from a up are never a partner again: every later edge looked at lies below a.
        const int partner = byDirection.TakeLast(
            Key(to, from), [&](int n) { return n >= a || removed[static_cast<size_t>(n)] != 0; });
        if (partner < 0) continue;
        removed[static_cast<size_t>(a)] = removed[static_cast<size_t>(partner)] = 1;
    }
    std::vector<Edge> border;
    for (size_t i = 0; i < aEdges.size(); ++i)
        if (!removed[i]) border.push_back(aEdges[i]);
    return border;
}

std::vector<std::vector<MeshToPolygon2DCollider::Edge>>
MeshToPolygon2DCollider::SortEdges(std::vector<Edge> bEdges, const std::vector<Vec3>& verts) {
    const std::vector<int> ids = PlaceIds(verts);
    std::vector<std::vector<Edge>> paths;
    while (!bEdges.empty()) {
        std::vector<Edge> path{bEdges.front()};
        bEdges.erase(bEdges.begin());
        Chain(path, bEdges, ids);
        paths.push_back(std::move(path));
    }
    return paths;
}

void MeshToPolygon2DCollider::MakePath(std::vector<Edge>& currentPath, std::vector<Edge>& borderEdges,
                                       const std::vector<Vec3>& verts) {
    Chain(currentPath, borderEdges, PlaceIds(verts));
}

std::vector<std::vector<Vec2>>
MeshToPolygon2DCollider::ConvertEdgePathsToVector2Arrays(const std::vector<std::vector<Edge>>& edgePaths,
                                                         const std::vector<Vec3>& verts) {
    std::vector<std::vector<Vec2>> paths;
    for (const auto& edgePath : edgePaths) {
        std::vector<Vec2>& points = paths.emplace_back();
        for (const Edge& e : edgePath)
            if (e.v1 >= 0 && static_cast<size_t>(e.v1) < verts.size())
                points.push_back(verts[static_cast<size_t>(e.v1)].XY());
    }
    return paths;
}

void MeshToPolygon2DCollider::AddOrUpdatePolygonCollider(Object& go, const Mesh& mesh,
                                                         const Vec3& /*offset*/) {
    auto* collider = go.GetComponent<PolygonCollider2D>();
    if (!collider) collider = go.AddComponent<PolygonCollider2D>();
    const std::vector<Vec3>& verts = mesh.Positions();
    const auto paths = ConvertEdgePathsToVector2Arrays(
        SortEdges(FindNotSharedEdges(GetEdges(mesh.Indices()), verts), verts), verts);
    collider->SetPathCount(static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i)
        collider->SetPath(static_cast<int>(i), paths[i]);
}

} // namespace rb
