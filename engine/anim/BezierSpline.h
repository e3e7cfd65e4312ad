#pragma once

#include "engine/anim/BezierPath.h"
#include "engine/math/Mat4.h"
#include "engine/scene/Component.h"

namespace rb {

// A Bezier spline placed in the scene: its path is in the object's local space and every query
// answers in world space, following the object as it moves.
class BezierSpline : public Component {
public:
    BezierPath path;

    // The world point at a share of the length (0 start, 1 end); false when the path is empty.
    bool TryGetPointAt(float share, Vec3& out) const;
    // Start and end of an empty path are the object's position.
    Vec3 GetPointAt(float share) const;
    // The unit direction of travel at a share of the length (zero for an empty path).
    Vec3 GetTangentAt(float share) const;
    // The length in world units.
    float Length() const;
    // The anchors (the points the curve passes through), in world space: an open path of n
    // segments has n + 1, a closed one n.
    int AnchorCount() const;
    Vec3 GetAnchor(int index) const;

    // Replaces the path (control points in local space); false for a count that does not fit.
    bool SetControlPoints(std::vector<Vec3> controlPoints, bool closed, int resolution = 20);

private:
    // The path in world space, remade when the object's matrix changed.
    const BezierPath& World() const;

    mutable BezierPath world;
    mutable Mat4 worldMatrix;
    mutable bool worldValid = false;
};

} // namespace rb
