/*
 * Copies an object's 2D colliders into the fluid's collision space once, in Start, then reports
 * the body's movement from Update. Shapes are sent in the object's local frame, without its
 * position and rotation, which travel separately through the body transform. The body is created
 * on the first shape, so an object without any has nothing to report. Each shape sent is also kept
 * in a gizmo list for drawing.
 */
#include "fluid/ChipmunkCollider.h"

#include "core/Utils.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/slicing/Triangulation2D.h"
#include "fluid/kernel/FluidCollisionSpace.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.f;
// Serves for both distance and angle; as an angle it is radians, about 0.57 degrees.
constexpr float kReportThreshold = 0.01f;

fgVector2 Flat(Vec2 v) { return {v.x, v.y}; }

} // namespace

void ChipmunkCollider::Start() {
    if (!DoNotAddColliderShapes && !useSplineForShape) {
        MirrorPolygon();
        // MirrorPolygon switches the object off when a polygon has no usable area; circles and
        // boxes are then left out too.
        if (!GetObject().IsActiveSelf()) return;
        MirrorCircles();
        MirrorBoxes();
    }
    UpdateChipmunkBodyTransformIfNeeded();
}

void ChipmunkCollider::Update() { UpdateChipmunkBodyTransformIfNeeded(); }

void ChipmunkCollider::EnsureBody() {
    if (!_body) _body = FluidCollisionSpace::AddChipmunkBody();
}

void ChipmunkCollider::MirrorPolygon() {
    for (PolygonCollider2D* collider : GetObject().GetComponents<PolygonCollider2D>()) {
        EnsureBody();
        Vec3 lossy = GetTransform().LossyScale();
        Vec2 scale{lossy.x, lossy.y};
        std::vector<Vec2> points = collider->Points();
        // Offset comes before scale: point (1, 2) with offset (0.5, 0) and scale (2, 2) becomes
        // (3, 4).
        for (Vec2& p : points)
            p = {(p.x + collider->Offset().x) * scale.x, (p.y + collider->Offset().y) * scale.y};
        Polygon2D polygon{Utils::ReducePoints(points, 1, 0.1f), {}};
        std::vector<std::vector<Vec2>> pieces;
        // Convex pieces are preferred as they need fewer shapes; triangles are the fallback when
        // the decomposition fails.
        if (DecomposeConvex(polygon, pieces)) {
            for (std::vector<Vec2>& piece : pieces)
                AddPiece(std::move(piece), scale, collider->IsTrigger());
            continue;
        }
        std::vector<Vec2> corners;
        std::vector<uint32_t> triangles;
        if (!TriangulatePolygon(polygon, corners, triangles)) {
            // Neither way gives it an area: the object cannot take part at all.
            GetObject().SetActive(false);
            return;
        }
        // Three indices make a triangle; an incomplete group at the end is not read.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3)
            AddPiece({corners[triangles[t]], corners[triangles[t + 1]], corners[triangles[t + 2]]}, scale,
                     collider->IsTrigger());
    }
}

void ChipmunkCollider::MirrorCircles() {
    for (CircleCollider2D* collider : GetObject().GetComponents<CircleCollider2D>()) {
        EnsureBody();
        Vec3 lossy = GetTransform().LossyScale();
        // A circle cannot become an ellipse, so the larger axis scale wins: radius 1 at scale (2,
        // 3) gives 3.
        float radius = collider->Radius() * std::max(lossy.x, lossy.y);
        FluidCollisionSpace::AddChipmunkCircleShape(_body, radius, Flat(collider->Offset()),
                                                    collider->IsTrigger());
        _gizmoCircles.push_back({collider->Offset(), radius});
    }
}

void ChipmunkCollider::MirrorBoxes() {
    for (BoxCollider2D* collider : GetObject().GetComponents<BoxCollider2D>()) {
        EnsureBody();
        Vec2 o = collider->Offset(), half = collider->Size() * 0.5f;
        std::vector<Vec2> corners = {{o.x - half.x, o.y - half.y},
                                     {o.x - half.x, o.y + half.y},
                                     {o.x + half.x, o.y + half.y},
                                     {o.x + half.x, o.y - half.y}};
        // The points go over as a float pointer and a count, which relies on Vec2 being two
        // adjacent floats. The vector may be moved from only after this call.
        FluidCollisionSpace::AddChipmunkPolyShape(_body, &corners[0].x, int(corners.size()), {0, 0},
                                                  collider->IsTrigger());
        _gizmoPolygons.push_back({std::move(corners)});
    }
}

void ChipmunkCollider::AddPiece(std::vector<Vec2> points, Vec2 scale, bool isTrigger) {
    // Must precede the send, since the winding is fixed in place; points must not be empty.
    Utils::EnsureClockwise(points);
    FluidCollisionSpace::AddChipmunkPolyShape(_body, &points[0].x, int(points.size()), {0, 0}, isTrigger);
    // Undoes the scale for the gizmo copy: x 3 at scale 2 is kept as 1.5. An axis scaled to zero
    // cannot be undone and becomes 0.
    for (Vec2& p : points)
        p = {scale.x != 0 ? p.x / scale.x : 0, scale.y != 0 ? p.y / scale.y : 0};
    _gizmoPolygons.push_back({std::move(points)});
}

void ChipmunkCollider::AddSegmentsShape(const std::vector<Vec3>& path, int count, float radius,
                                        bool isTrigger) {
    EnsureBody();
    // Signed arithmetic makes an empty path give -1 and no segments. Five points with count 3 give
    // last = 2, so segments 0-1 and 1-2; a count past the path is cut to its length.
    int last = std::min(count, int(path.size())) - 1;
    for (int i = 0; i < last; ++i) {
        Vec2 a{path[size_t(i)].x, path[size_t(i)].y}, b{path[size_t(i) + 1].x, path[size_t(i) + 1].y};
        FluidCollisionSpace::AddChipmunkSegmentShape(_body, Flat(a), Flat(b), radius, isTrigger);
        _gizmoLines.push_back({a, b, radius});
    }
}

void ChipmunkCollider::UpdateChipmunkBodyTransformIfNeeded() {
    if (!_body) return;
    Vec3 p = GetTransform().Position();
    Vec2 position{p.x, p.y};
    float rotation = GetTransform().EulerAngles().z * kDegreesToRadians;
    bool active = GetObject().IsActiveInHierarchy();
    // Compares with the last report, not the last frame, so slow drift adds up: at 0.004 a frame
    // the third frame reaches 0.012 and is sent.
    if (Vec2::Distance(position, _reportedPosition) <= kReportThreshold &&
        std::abs(rotation - _reportedRotation) <= kReportThreshold && active == _reportedIsActive)
        return;
    _reportedPosition = position;
    _reportedRotation = rotation;
    _reportedIsActive = active;
    FluidCollisionSpace::UpdateChipmunkBodyTransform(_body, Flat(position), rotation, active);
}

} // namespace rb
