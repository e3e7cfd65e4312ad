#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

// Mirrors its object's polygon, circle and box colliders into the fluid's collision space as convex
// pieces, or takes segment paths from a caller (finger-drawn lines), and keeps the body's transform
// up to date. The pieces are kept, in the object's unscaled local frame, for debug drawing.
class ChipmunkCollider : public Component {
public:
    struct Polygon {
        std::vector<Vec2> points;
    };
    struct Circle {
        Vec2 offset;
        float radius = 0;
    };
    struct Line {
        Vec2 a;
        Vec2 b;
        float radius = 0;
    };

    bool DoNotAddColliderShapes = false;
    bool useSplineForShape = false; // the caller adds the segments; also skips the mirroring
    bool splineIsTrigger = false;
    bool showDecomposition = true;

    // Null while the space has no body for it, which is always in this game.
    void* Body() const { return _body; }
    const std::vector<Polygon>& GizmoPolygons() const { return _gizmoPolygons; }
    const std::vector<Circle>& GizmoCircles() const { return _gizmoCircles; }
    const std::vector<Line>& GizmoLines() const { return _gizmoLines; }

    // One segment of thickness radius from path[i] to path[i + 1] for i from 0 to count - 2.
    void AddSegmentsShape(const std::vector<Vec3>& path, int count, float radius, bool isTrigger);
    // Sends position, angle and active state once one changed by more than 0.01 since the last report.
    void UpdateChipmunkBodyTransformIfNeeded();

    void Start() override;
    void Update() override;

private:
    void EnsureBody();
    void MirrorPolygon();
    void MirrorCircles();
    void MirrorBoxes();
    // Sends a clockwise piece in scaled units and keeps it unscaled.
    void AddPiece(std::vector<Vec2> points, Vec2 scale, bool isTrigger);

    void* _body = nullptr;
    std::vector<Polygon> _gizmoPolygons;
    std::vector<Circle> _gizmoCircles;
    std::vector<Line> _gizmoLines;
    Vec2 _reportedPosition;
    float _reportedRotation = 0; // radians
    bool _reportedIsActive = false;
};

} // namespace rb
