// Queries on the exact geometry of the fixtures, in world units: no polygon skin, so closest
// points and containment match the shapes as authored.

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/detail/Physics2DWorld.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <limits>

namespace rb {

namespace {

constexpr float kUnits = Physics2D::kUnitsPerMeter;
// Points this close to a polygon edge count as on it (the metre round trip costs ~1e-5 units).
constexpr float kBorderTolerance = 1e-3f;

// Applies the body's transform in metres first, then scales to world units.
Vec2 ToWorld(const b2Transform& xf, const b2Vec2& local) {
    b2Vec2 p = b2Mul(xf, local);
    return {p.x * kUnits, p.y * kUnits};
}

// Projects p onto the line and clamps to the ends. For p (3, 4) and a segment from (0, 0) to (10,
// 0), t is 30 / 100 = 0.3 and the result (3, 0). A segment of zero length gives a.
Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// The nearest point of one fixture's shape to p; inside is set when p is in or on the shape.
Vec2 ClosestOnFixture(const b2Fixture& fixture, Vec2 p, bool& inside) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    inside = false;
    switch (fixture.GetType()) {
    case b2Shape::e_circle: {
        const auto* circle = static_cast<const b2CircleShape*>(fixture.GetShape());
        Vec2 center = ToWorld(xf, circle->m_p);
        float radius = circle->m_radius * kUnits;
        Vec2 d = p - center;
        float len = d.Length();
        // Points in or on the circle are returned unchanged. Past this test len is greater than
        // zero, so the division below is sound: radius 2 and a point 5 away scale d by 0.4.
        if (len <= radius + kBorderTolerance) {
            inside = true;
            return p;
        }
        return center + d * (radius / len);
    }
    case b2Shape::e_polygon: {
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture.GetShape());
        const int n = polygon->m_count;
        Vec2 v[b2_maxPolygonVertices];
        for (int i = 0; i < n; ++i)
            v[i] = ToWorld(xf, polygon->m_vertices[i]);
        bool allInside = true;
        Vec2 best;
        float bestDistance = std::numeric_limits<float>::max();
        for (int i = 0; i < n; ++i) {
            Vec2 a = v[i], b = v[(i + 1) % n];
            Vec2 edge = b - a;
            float length = edge.Length();
            // Box2D keeps polygon vertices counterclockwise, so the inside lies to the left of
            // each edge. Dividing the cross product by the edge length gives a signed distance in
            // world units, which makes the tolerance mean the same for long and short edges.
            if (length > 0 && Vec2::Cross(edge, p - a) / length < -kBorderTolerance) allInside = false;
            Vec2 q = ClosestOnSegment(p, a, b);
            float d = (q - p).SqrLength();
            if (d < bestDistance) bestDistance = d, best = q;
        }
        if (allInside) {
            inside = true;
            return p;
        }
        return best;
    }
    case b2Shape::e_edge: {
        const auto* edge = static_cast<const b2EdgeShape*>(fixture.GetShape());
        Vec2 q = ClosestOnSegment(p, ToWorld(xf, edge->m_vertex1), ToWorld(xf, edge->m_vertex2));
        // An edge has no interior, so only points within the tolerance count as inside. Comparing
        // squares avoids a root.
        inside = (q - p).SqrLength() <= kBorderTolerance * kBorderTolerance;
        return inside ? p : q;
    }
    default:
        return p;
    }
}

// Grows lo and hi in place, so the caller must start them at inverted extremes or at existing
// bounds. A circle reaches its radius in each direction, while polygon and edge corners are added
// as bare points.
void ExtendBounds(const b2Fixture& fixture, Vec2& lo, Vec2& hi) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    auto add = [&](Vec2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    switch (fixture.GetType()) {
    case b2Shape::e_circle: {
        const auto* circle = static_cast<const b2CircleShape*>(fixture.GetShape());
        add(ToWorld(xf, circle->m_p), circle->m_radius * kUnits);
        break;
    }
    case b2Shape::e_polygon: {
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture.GetShape());
        for (int i = 0; i < polygon->m_count; ++i)
            add(ToWorld(xf, polygon->m_vertices[i]), 0);
        break;
    }
    case b2Shape::e_edge: {
        const auto* edge = static_cast<const b2EdgeShape*>(fixture.GetShape());
        add(ToWorld(xf, edge->m_vertex1), 0);
        add(ToWorld(xf, edge->m_vertex2), 0);
        break;
    }
    default:
        break;
    }
}

// The layer is read from the object itself, not from the copy in the physics state that
// LayersCollide uses.
bool Passes(const Collider2D& c, const QueryFilter2D& filter) {
    return (filter.layerMask & Layers::Mask(c.GetObject().Layer())) != 0 &&
           (filter.includeTriggers || !c.IsTrigger());
}

b2AABB BoxAround(Vec2 center, float radius) {
    b2AABB box;
    box.lowerBound = {(center.x - radius) / kUnits, (center.y - radius) / kUnits};
    box.upperBound = {(center.x + radius) / kUnits, (center.y + radius) / kUnits};
    return box;
}

// Every live collider passing filter with a fixture in the box that accept() takes, sorted by
// enable order with no repeats, into found (cleared first).
template <class Accept>
void Gather(b2World& world, const b2AABB& box, const QueryFilter2D& filter, Accept accept,
            std::vector<Collider2D*>& found) {
    struct Query : b2QueryCallback {
        const QueryFilter2D* filter;
        Accept* accept;
        std::vector<Collider2D*>* found;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = detail::ColliderOf(fixture);
            // The cheap checks come first, so the geometry test in accept runs only for fixtures
            // that could count.
            if (c && c->IsActiveAndEnabled() && Passes(*c, *filter) && (*accept)(*fixture))
                found->push_back(c);
            return true;
        }
    } query;
    query.filter = &filter;
    query.accept = &accept;
    query.found = &found;
    found.clear();
    // An empty mask lets nothing pass, so the tree search is skipped and found stays empty.
    if (filter.layerMask != 0) world.QueryAABB(&query, box);
    // A collider is pushed once for each fixture that matches. Sorting by serial puts those
    // repeats side by side, which std::unique needs in order to drop them.
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->PhysicsState()->serial < b->PhysicsState()->serial;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

} // namespace

// --- World queries --------------------------------------------------------------------------

// The point and circle queries leave their answer in the world's scratch list, so the forms that
// take a buffer allocate nothing.
const std::vector<Collider2D*>& Physics2D::GatherPoint(Vec2 point, const QueryFilter2D& filter) {
    // The returned reference is to the shared list, which the next query clears and refills; a
    // caller that keeps the result must copy it.
    SyncForQuery();
    Gather(
        *world->world, BoxAround(point, kBorderTolerance), filter,
        [&](const b2Fixture& f) {
            bool inside;
            ClosestOnFixture(f, point, inside);
            return inside;
        },
        world->found);
    return world->found;
}

const std::vector<Collider2D*>& Physics2D::GatherCircle(Vec2 center, float radius,
                                                        const QueryFilter2D& filter) {
    SyncForQuery();
    // A negative radius is treated as 0, which leaves a query for colliders at the center itself.
    radius = std::max(radius, 0.0f);
    Gather(
        *world->world, BoxAround(center, radius + kBorderTolerance), filter,
        [&](const b2Fixture& f) {
            bool inside;
            Vec2 q = ClosestOnFixture(f, center, inside);
            return inside || (q - center).Length() <= radius;
        },
        world->found);
    return world->found;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, QueryFilter2D filter) {
    // Returning by value copies the scratch list, so the result outlives later queries.
    return GatherPoint(point, filter);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, QueryFilter2D filter) {
    const std::vector<Collider2D*>& all = GatherPoint(point, filter);
    // The list is sorted by serial, so among overlapping colliders the one with the lowest serial
    // wins.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, QueryFilter2D filter) {
    return GatherCircle(center, radius, filter);
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results,
                             QueryFilter2D filter) {
    const std::vector<Collider2D*>& all = GatherCircle(center, radius, filter);
    // Results beyond the buffer are dropped without notice: five matches and room for three give
    // the three lowest serials and a return of 3.
    const size_t count = std::min(all.size(), results.size());
    std::copy_n(all.begin(), count, results.begin());
    return static_cast<int>(count);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter2D filter) {
    RaycastHit2D hit;
    const Vec2 dir = direction.Normalized();
    // Written as a negation so that NaN is rejected along with negative distances.
    if (dir == Vec2{} || !(distance >= 0) || filter.layerMask == 0) return hit;
    // The cap keeps the end point finite when the caller passes infinity.
    distance = std::min(distance, 1e6f);
    // Box2D's ray cast does not report a shape the ray starts inside, so that case is answered
    // here, with the hit at the origin and a normal facing back along the ray.
    if (Collider2D* start = OverlapPoint(origin, filter)) {
        hit.collider = start;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    struct Cast : b2RayCastCallback {
        const QueryFilter2D* filter;
        RaycastHit2D* hit;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = detail::ColliderOf(fixture);
            // Returning -1 makes Box2D ignore this fixture and leave the ray at its present
            // length.
            if (!c || !c->IsActiveAndEnabled() || !Passes(*c, *filter)) return -1;
            hit->collider = c;
            hit->point = {point.x * kUnits, point.y * kUnits};
            hit->normal = {normal.x, normal.y};
            hit->fraction = fraction;
            // Returning the fraction shortens the ray to this hit. Fixtures come in no set order,
            // but only nearer ones can follow, so the last one written is the nearest: hits at 0.8
            // and then 0.3 end as 0.3, which is 3 units for a distance of 10.
            return fraction;
        }
    } cast;
    cast.filter = &filter;
    cast.hit = &hit;
    const Vec2 end = origin + dir * distance;
    const b2Vec2 from(origin.x / kUnits, origin.y / kUnits), to(end.x / kUnits, end.y / kUnits);
    // Box2D asserts that a ray has some length, so a distance of 0 must not reach it.
    if (b2DistanceSquared(from, to) > 0) world->world->RayCast(&cast, from, to);
    hit.distance = hit.fraction * distance;
    return hit;
}

// --- Collider queries -----------------------------------------------------------------------

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // Only the body found by this search is considered. If it is disabled or inactive the answer
    // is null, and no body further up is tried.
    Rigidbody2D* body = GetObject().GetComponentInParent<Rigidbody2D>();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

Bounds Collider2D::GetBounds() const {
    Physics2D::Instance().SyncCollider(*this);
    const Vec3 position = GetTransform().Position();
    // Without fixtures the bounds shrink to a point at the object's position.
    if (!state || state->fixtures.empty()) return {position, {}};
    // Starting from inverted extremes lets the first point added set both corners.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi = -lo;
    for (const b2Fixture* f : state->fixtures)
        ExtendBounds(*f, lo, hi);
    return Bounds::FromMinMax({lo.x, lo.y, position.z}, {hi.x, hi.y, position.z});
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    Physics2D::Instance().SyncCollider(*this);
    if (!state) return false;
    return std::any_of(state->fixtures.begin(), state->fixtures.end(), [&](const b2Fixture* f) {
        bool inside;
        ClosestOnFixture(*f, point, inside);
        return inside;
    });
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
    Physics2D::Instance().SyncCollider(*this);
    // With no shape to measure against, the object's own position stands in for the nearest point.
    if (!state || state->fixtures.empty()) return detail::PlanarPosition(GetTransform());
    Vec2 best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const b2Fixture* f : state->fixtures) {
        bool inside;
        Vec2 q = ClosestOnFixture(*f, point, inside);
        // A point inside one fixture is already at distance zero, so the others cannot do better.
        if (inside) return point;
        if (float d = (q - point).SqrLength(); d < bestDistance) bestDistance = d, best = q;
    }
    return best;
}

std::vector<Collider2D*> Collider2D::OverlapCollider(QueryFilter2D filter) const {
    Physics2D& physics = Physics2D::Instance();
    physics.SyncForQuery();
    if (!state) return {};
    std::vector<Collider2D*> all;
    // This is the same scratch list the world queries use. Gather clears it on each round, so its
    // contents are appended to all before the next fixture is searched.
    std::vector<Collider2D*>& found = physics.world->found;
    for (const b2Fixture* own : state->fixtures) {
        Gather(
            *physics.world->world, own->GetAABB(0), filter,
            [&](const b2Fixture& other) {
                // Without the first check the collider would find its own fixtures.
                return detail::ColliderOf(&other) != this &&
                       b2TestOverlap(own->GetShape(), 0, other.GetShape(), 0, own->GetBody()->GetTransform(),
                                     other.GetBody()->GetTransform());
            },
            found);
        all.insert(all.end(), found.begin(), found.end());
    }
    // Gather removes repeats within one round only. Another collider touching two of this one's
    // fixtures appears twice in all, so the list is sorted and thinned once more.
    std::sort(all.begin(), all.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->PhysicsState()->serial < b->PhysicsState()->serial;
    });
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

} // namespace rb
