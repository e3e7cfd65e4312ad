/*
 * Cuts polygon colliders with Clipper and turns the remaining parts into new objects. The public
 * calls first make a CutShape, either a hairline or an area in world space, and pass it to
 * CutObject directly or through CutEvery. CutObject brings the shape into the object's local
 * space, subtracts it, filters the parts by size and asks the callbacks. It then deactivates the
 * object, lets MakePiece copy it once per part, and finally destroys or wakes it. Coordinates are
 * integers inside Clipper and floats outside, with local space as the frame of the parts.
 */
#include "engine/slicing/SpriteSlicer.h"

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/slicing/Slicable2D.h"
#include "engine/slicing/Triangulation2D.h"

#include <algorithm>
#include <cmath>
#include <polyclipping/clipper.hpp>

namespace rb {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Clipper works in integers: 1/65536 of a unit keeps a straight slice's gap invisible while game
// coordinates (about 10^3 units) stay far inside its range.
constexpr double kScale = 65536.0;
// Half the width of a straight slice, in Clipper units.
constexpr double kHairline = 2.0;

IntPoint ToInt(Vec2 p) {
    // Rounds to the nearest step, so 1.5 becomes 98304. The rounding has no defined result for NaN
    // or infinity, which is why collider and polyline points pass IsFinite first.
    return {static_cast<cInt>(std::llround(p.x * kScale)), static_cast<cInt>(std::llround(p.y * kScale))};
}
Vec2 ToFloat(const IntPoint& p) {
    return {static_cast<float>(p.X / kScale), static_cast<float>(p.Y / kScale)};
}

bool IsFinite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

std::vector<Vec2> ToFloat(const Path& path) {
    std::vector<Vec2> out;
    out.reserve(path.size());
    for (const IntPoint& p : path)
        out.push_back(ToFloat(p));
    return out;
}

// Outer rings with their holes, islands inside holes as polygons of their own.
void CollectPolygons(const ClipperLib::PolyNode& node, std::vector<Polygon2D>& out) {
    // Levels of the tree alternate: children of the root are outer rings, their children are
    // holes, and children of a hole are outer rings again. Recursing on the hole therefore picks
    // up its islands, which land in the list before the polygon around them.
    for (const ClipperLib::PolyNode* outer : node.Childs) {
        Polygon2D polygon;
        polygon.outer = ToFloat(outer->Contour);
        for (const ClipperLib::PolyNode* hole : outer->Childs) {
            polygon.holes.push_back(ToFloat(hole->Contour));
            CollectPolygons(*hole, out);
        }
        out.push_back(std::move(polygon));
    }
}

// The offset is added so that the paths are in the object's local space; MakePiece subtracts it
// again when it writes paths back. Points that are not finite are dropped, and a path left with
// fewer than three encloses no area.
Paths ColliderPaths(const PolygonCollider2D& collider) {
    Paths paths;
    const Vec2 offset = collider.Offset();
    for (int i = 0; i < collider.PathCount(); ++i) {
        Path path;
        for (Vec2 p : collider.GetPath(i))
            if (IsFinite(p)) path.push_back(ToInt(p + offset));
        if (path.size() >= 3) paths.push_back(std::move(path));
    }
    return paths;
}

// How much a local area grows in world space.
double AreaScale(const Mat4& toWorld) {
    const Vec3 x = toWorld.MultiplyVector({1, 0, 0}), y = toWorld.MultiplyVector({0, 1, 0});
    // The cross product of the two mapped axes: scales of 2 and 3 give 6. The absolute value
    // covers mirrored objects, and z is ignored.
    return std::abs(static_cast<double>(x.x) * y.y - static_cast<double>(x.y) * y.x);
}

// The cut as Clipper needs it in one object's space.
struct CutShape {
    // A straight slice: a hairline strip made in the object's space.
    bool hairline = false;
    // Held in world units, because one shape serves many objects; InLocal maps it for each.
    SliceSegment segment;
    // Otherwise: the removed area in world space.
    std::vector<std::vector<Vec2>> world;

    // Returns no paths when there is nothing to cut with, which CutObject treats as a miss.
    Paths InLocal(const Mat4& toLocal) const {
        Paths local;
        if (hairline) {
            const Vec2 a = toLocal.MultiplyPoint({segment.a.x, segment.a.y, 0}).XY();
            const Vec2 b = toLocal.MultiplyPoint({segment.b.x, segment.b.y, 0}).XY();
            // The ends are mapped before the strip is widened, so its width in Clipper units does
            // not depend on the object's scale. The differences are taken in double and are in
            // Clipper units.
            const double dx = (double(b.x) - a.x) * kScale, dy = (double(b.y) - a.y) * kScale;
            const double length = std::sqrt(dx * dx + dy * dy);
            if (!(length > 1.0)) return local; // nothing to cut with, or not finite
            // The unit normal times the half width. A slice along x gives nx = 0 and ny = 2, so
            // the strip reaches 2 units to either side and removes 4/65536 of a local unit.
            const double nx = -dy / length * kHairline, ny = dx / length * kHairline;
            const double ax = a.x * kScale, ay = a.y * kScale, bx = b.x * kScale, by = b.y * kScale;
            auto point = [](double x, double y) { return IntPoint{std::llround(x), std::llround(y)}; };
            local.push_back({point(ax - nx, ay - ny), point(bx - nx, by - ny), point(bx + nx, by + ny),
                             point(ax + nx, ay + ny)});
            return local;
        }
        for (const auto& ring : world) {
            Path path;
            for (Vec2 p : ring)
                path.push_back(ToInt(toLocal.MultiplyPoint({p.x, p.y, 0}).XY()));
            local.push_back(std::move(path));
        }
        return local;
    }
};

CutShape HairlineCut(const SliceSegment& segment) {
    CutShape shape;
    shape.hairline = true;
    shape.segment = segment;
    return shape;
}

CutShape StripShape(const StripCut& cut) {
    // Written as a negation so that NaN also takes this way: a strip without a usable width is cut
    // as a hairline.
    if (!(cut.size > 0)) return HairlineCut(cut.segment);
    CutShape shape;
    const Vec2 a = cut.segment.a, b = cut.segment.b, d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // An empty shape cuts nothing, so a strip of no length leaves every object whole.
    if (!(length > 0) || !std::isfinite(length) || !std::isfinite(cut.size)) return shape;
    // Half the width to each side: size 2 along x gives n = (0, 1), a band from one unit below the
    // segment to one above.
    const Vec2 n{-d.y / length * cut.size * 0.5f, d.x / length * cut.size * 0.5f};
    shape.world.push_back({a - n, b - n, b + n, a + n});
    return shape;
}

// Repeated neighbours are compared after rounding, since two points closer than a Clipper step can
// become the same integer point and give an edge without direction. Unlike a strip, a polyline
// without a positive width yields an empty shape, not a hairline.
CutShape PolylineShape(const PolylineCut& cut) {
    CutShape shape;
    Path path;
    for (Vec2 p : cut.points)
        if (IsFinite(p) && (path.empty() || ToInt(p) != path.back())) path.push_back(ToInt(p));
    if (path.size() < 2 || !(cut.size > 0) || !std::isfinite(cut.size)) return shape;
    ClipperLib::ClipperOffset offset;
    // Butt ends stop the band at the first and last points instead of extending it past them.
    offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etOpenButt);
    Paths band;
    // The offset applies to each side of the line, hence half the size. A line that loops can
    // produce an inner ring; it winds the other way, which keeps it open under the non-zero rule.
    offset.Execute(band, cut.size * 0.5 * kScale);
    for (const Path& ring : band)
        shape.world.push_back(ToFloat(ring));
    return shape;
}

// A cheap test that spares most misses the full clipping. Touching boxes count as meeting. A set
// without points keeps its inverted limits and so meets nothing.
bool BoundsMeet(const Paths& a, const Paths& b) {
    auto bounds = [](const Paths& paths, IntPoint& lo, IntPoint& hi) {
        lo = {INT64_MAX, INT64_MAX}, hi = {INT64_MIN, INT64_MIN};
        for (const Path& path : paths)
            for (const IntPoint& p : path)
                lo.X = std::min(lo.X, p.X), lo.Y = std::min(lo.Y, p.Y), hi.X = std::max(hi.X, p.X),
                hi.Y = std::max(hi.Y, p.Y);
    };
    IntPoint alo, ahi, blo, bhi;
    bounds(a, alo, ahi);
    bounds(b, blo, bhi);
    return alo.X <= bhi.X && blo.X <= ahi.X && alo.Y <= bhi.Y && blo.Y <= ahi.Y;
}

// The convex parts are relative to the collider's offset. Adding it back gives local positions,
// the frame UvOf expects, so the texture stays where it was on the uncut sprite.
std::shared_ptr<Mesh> PieceMesh(const std::vector<std::vector<Vec2>>& convex, Vec2 offset,
                                const Slicable2D::Look& look) {
    std::vector<Vec2> points;
    std::vector<uint32_t> triangles;
    FanTriangulate(convex, points, triangles);
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3>& positions = mesh->EditPositions();
    std::vector<Vec2>& uvs = mesh->EditUvs();
    positions.reserve(points.size());
    uvs.reserve(points.size());
    for (Vec2 p : points) {
        positions.push_back({p.x + offset.x, p.y + offset.y, 0});
        uvs.push_back(look.UvOf(p + offset));
    }
    // The sprite's colour goes into the vertices, one entry per point.
    mesh->SetColors(std::vector<Color>(points.size(), look.color));
    mesh->SetIndices(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

struct Motion {
    Vec2 velocity;
    float angularVelocity = 0;
};

// A copy of the (inactive) original holding one part, woken once it is complete; nullptr when the
// part gives no shape physics can take.
Object* MakePiece(Object& original, const Slicable2D::Look& look, const Polygon2D& polygon,
                  const Motion& motion) {
    Object* piece = Object::Instantiate(original, original.Parent());
    piece->SetName(original.Name());
    auto* collider = piece->GetComponent<PolygonCollider2D>();
    std::vector<std::vector<Vec2>> paths = polygon.Paths();
    // Undoes the offset ColliderPaths added, because the copied collider still has its own and
    // would otherwise shift the shape twice.
    for (auto& path : paths)
        for (Vec2& p : path)
            p = p - collider->Offset();
    // Set first, so that paths copied from the original beyond the new count do not remain.
    collider->SetPathCount(static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i)
        collider->SetPath(static_cast<int>(i), std::move(paths[i]));
    // Decomposed once: the collider keeps the convex parts for physics, the mesh is made of them.
    const std::vector<std::vector<Vec2>>& convex = collider->ConvexPieces();
    if (convex.empty()) {
        Object::Destroy(piece);
        return nullptr;
    }
    // The mesh takes over the drawing. A piece that is cut again already has a mesh renderer and
    // keeps the sorting and material copied with it.
    if (auto* sprite = piece->GetComponent<SpriteRenderer>()) Object::Destroy(sprite);
    auto* renderer = piece->GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = piece->AddComponent<MeshRenderer>();
        renderer->sortingLayer = look.sortingLayer;
        renderer->sortingOrder = look.sortingOrder;
        renderer->sharedMaterial = look.material;
    }
    renderer->texture = look.texture;
    renderer->SetMesh(PieceMesh(convex, collider->Offset(), look));
    // Without its sprite renderer the piece could not work out a look of its own, and a later cut
    // would fall back to the default one.
    if (auto* slicable = piece->GetComponent<Slicable2D>()) slicable->SetLook(look);
    auto* body = piece->GetComponent<Rigidbody2D>();
    // A piece gets a body even when the original had none, and then starts with zero velocity.
    // Otherwise every piece takes over the same linear and angular velocity.
    if (!body) body = piece->AddComponent<Rigidbody2D>();
    body->SetVelocity(motion.velocity);
    body->SetAngularVelocity(motion.angularVelocity);
    piece->SetActive(true);
    return piece;
}

double Perimeter(const std::vector<Vec2>& ring, const Mat4& toWorld) {
    double length = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        // Edges are mapped as vectors, so the object's position has no effect but its rotation and
        // scale do. The modulo closes the ring.
        const Vec3 d = toWorld.MultiplyVector(Vec3(ring[(i + 1) % ring.size()] - ring[i]));
        length += std::sqrt(double(d.x) * d.x + double(d.y) * d.y);
    }
    return length;
}

// Big enough in world space for a piece: the minimum area, and not a sliver.
bool IsPieceSized(const Polygon2D& part, const Mat4& toWorld) {
    const SpriteSlicer::Settings& settings = SpriteSlicer::GetSettings();
    // Local area times the scale spares mapping the points for parts that are too small anyway.
    const double area = part.Area() * AreaScale(toWorld);
    if (area < settings.minPieceArea) return false;
    double perimeter = Perimeter(part.outer, toWorld);
    for (const auto& hole : part.holes)
        perimeter += Perimeter(hole, toWorld);
    // A strip of 10 by 0.4 has area 4 and perimeter 20.8, so 8 / 20.8 = 0.38: it passes the
    // default area limit but not the thickness of 0.5. Holes add to the perimeter and so make a
    // part count as thinner.
    return perimeter > 0 && 2 * area / perimeter >= settings.minPieceThickness;
}

// The parts of the subject (less the clip) big enough to be pieces.
std::vector<Polygon2D> Parts(const Paths& subject, const Paths* clip, const Mat4& toWorld) {
    ClipperLib::Clipper clipper;
    // Makes parts that meet in a single point come out as separate polygons, which matters because
    // CutObject decides by their number.
    clipper.StrictlySimple(true);
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    if (clip) clipper.AddPaths(*clip, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    std::vector<Polygon2D> parts;
    // Without a clip the union resolves overlaps in the subject alone, which gives CutObject the
    // number of parts before the cut under the same size filter.
    if (!clipper.Execute(clip ? ClipperLib::ctDifference : ClipperLib::ctUnion, tree, ClipperLib::pftNonZero,
                         ClipperLib::pftNonZero))
        return parts;
    CollectPolygons(tree, parts);
    std::erase_if(parts, [&](const Polygon2D& p) { return !IsPieceSized(p, toWorld); });
    return parts;
}

bool CutObject(Slicable2D& slicable, const CutShape& shape, SliceResult* out) {
    Object& object = slicable.GetObject();
    const PolygonCollider2D* collider = object.GetComponent<PolygonCollider2D>();
    if (!collider || !object.IsActiveInHierarchy() || object.IsBeingDestroyed()) return false;
    const Mat4 toWorld = object.GetTransform().LocalToWorldMatrix();
    const Paths subject = ColliderPaths(*collider);
    // The cut moves into local space, not the object into world space, so the parts can go
    // straight into colliders under the original's transform.
    const Paths clip = shape.InLocal(toWorld.Inverse());
    if (subject.empty() || clip.empty() || !BoundsMeet(subject, clip)) return false;

    SliceResult result;
    result.original = &object;
    result.toWorld = toWorld;
    result.polygons = Parts(subject, &clip, toWorld);
    // Cut means split: more parts than the shape had (an outline touching itself may already be two).
    if (result.polygons.size() < 2 || result.polygons.size() <= Parts(subject, nullptr, toWorld).size())
        return false;

    // The callbacks may erase polygons, so from here on a single one is enough: with one of two
    // halves erased, the other still becomes a piece and the object counts as cut.
    if (!slicable.RunSliceCallbacks(result) || result.polygons.empty()) return false;

    // The look and the motion are read before the object is deactivated below and passed to each
    // piece.
    const Slicable2D::Look look = slicable.GetLook();
    Motion motion;
    if (const Rigidbody2D* body = object.GetComponent<Rigidbody2D>())
        motion = {body->Velocity(), body->AngularVelocity()};
    // Copies of an inactive object are made asleep: each wakes once it holds its part.
    object.SetActive(false);
    // The index advances only after a success, since erasing moves the next polygon into the same
    // slot. This keeps pieces[i] the object made from polygons[i].
    for (size_t i = 0; i < result.polygons.size();) {
        if (Object* piece = MakePiece(object, look, result.polygons[i], motion)) {
            result.pieces.push_back(piece);
            ++i;
        } else {
            result.polygons.erase(result.polygons.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // With every part dropped the object stays as it was: a cut never makes a shape vanish.
    const bool cut = !result.pieces.empty();
    // The original is still inactive here and stays so until it is destroyed. The other branch
    // wakes it both when no piece came out and when the settings keep it beside its pieces.
    if (cut && SpriteSlicer::GetSettings().removeCutObject)
        Object::Destroy(&object);
    else
        object.SetActive(true);
    if (!cut) return false;
    // Written only after a successful cut; on every false return the caller's result is untouched.
    if (out) *out = std::move(result);
    return true;
}

std::vector<SliceResult> CutEvery(const CutShape& shape, unsigned layerMask) {
    std::vector<SliceResult> results;
    // Pieces made here enable themselves: they are not cut again by the same stroke.
    const std::vector<Handle<Slicable2D>> snapshot = Slicable2D::Enabled();
    for (const Handle<Slicable2D>& handle : snapshot) {
        Slicable2D* slicable = handle.Get();
        // Checked at its turn, not when the snapshot was taken, because a callback from an earlier
        // cut may have destroyed or disabled this one.
        if (!slicable || !slicable->IsActiveAndEnabled()) continue;
        if (!(Layers::Mask(slicable->GetObject().Layer()) & layerMask)) continue;
        SliceResult result;
        if (CutObject(*slicable, shape, &result)) results.push_back(std::move(result));
    }
    return results;
}

} // namespace

SpriteSlicer::Settings& SpriteSlicer::GetSettings() {
    // One instance for the whole program: a change applies to cuts made after it.
    static Settings settings;
    return settings;
}

std::vector<SliceResult> SpriteSlicer::SliceAll(const SliceSegment& segment, unsigned layerMask) {
    return CutEvery(HairlineCut(segment), layerMask);
}

std::vector<SliceResult> SpriteSlicer::CutAll(const StripCut& cut, unsigned layerMask) {
    return CutEvery(StripShape(cut), layerMask);
}

std::vector<SliceResult> SpriteSlicer::CutAll(const PolylineCut& cut, unsigned layerMask) {
    return CutEvery(PolylineShape(cut), layerMask);
}

bool SpriteSlicer::Slice(Slicable2D& slicable, const SliceSegment& segment, SliceResult* result) {
    // Does not look at the layer or at whether the component is enabled; CutObject still requires
    // the object to be active and to have a polygon collider.
    return CutObject(slicable, HairlineCut(segment), result);
}

bool SpriteSlicer::Cut(Slicable2D& slicable, const PolylineCut& cut, SliceResult* result) {
    return CutObject(slicable, PolylineShape(cut), result);
}

std::vector<Polygon2D> SpriteSlicer::ColliderPolygons(const Object& object) {
    std::vector<Polygon2D> polygons;
    const PolygonCollider2D* collider = object.GetComponent<PolygonCollider2D>();
    if (!collider) return polygons;
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPaths(ColliderPaths(*collider), ClipperLib::ptSubject, true);
    ClipperLib::PolyTree tree;
    // The union merges overlapping paths and sorts out which rings are holes. No size filter runs
    // here, so small parts are listed too.
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    CollectPolygons(tree, polygons);
    // Polygons of equal area keep the order in which they were collected.
    std::stable_sort(polygons.begin(), polygons.end(),
                     [](const Polygon2D& a, const Polygon2D& b) { return a.Area() > b.Area(); });
    return polygons;
}

Polygon2D SpriteSlicer::ToWorld(const Polygon2D& polygon, const Transform& transform) {
    return polygon.Transformed(transform.LocalToWorldMatrix());
}

} // namespace rb
