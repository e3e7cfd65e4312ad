/*
 * Answers world-space queries on a local-space path by keeping a transformed, re-measured copy of
 * it. Points, tangents, lengths and anchors are read from that copy, so the first query after a
 * move pays for the measuring and later ones reuse it.
 */
#include "engine/anim/BezierSpline.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstring>

namespace rb {

const BezierPath& BezierSpline::World() const {
    const Mat4 matrix = GetTransform().LocalToWorldMatrix();
    // The matrices are compared byte for byte, so a move, turn or scaling forces a rebuild;
    // scaling also changes the arc lengths.
    if (!worldValid || std::memcmp(matrix.m, worldMatrix.m, sizeof matrix.m) != 0) {
        world.Transform(path, [&](const Vec3& p) { return matrix.MultiplyPoint(p); });
        worldMatrix = matrix;
        worldValid = true;
    }
    return world;
}

bool BezierSpline::TryGetPointAt(float share, Vec3& out) const {
    if (path.IsEmpty()) return false;
    out = World().PointAtShare(share);
    return true;
}

Vec3 BezierSpline::GetPointAt(float share) const {
    // This fallback survives for an empty path because TryGetPointAt then leaves p untouched.
    Vec3 p = GetTransform().Position();
    TryGetPointAt(share, p);
    return p;
}

Vec3 BezierSpline::GetTangentAt(float share) const {
    return path.IsEmpty() ? Vec3{} : World().TangentAtShare(share);
}

float BezierSpline::Length() const { return path.IsEmpty() ? 0 : World().Length(); }

int BezierSpline::AnchorCount() const {
    if (path.IsEmpty()) return 0;
    return path.IsClosed() ? path.SegmentCount() : path.SegmentCount() + 1;
}

Vec3 BezierSpline::GetAnchor(int index) const {
    // Every third control point is an anchor, so index 2 reads point 6; an index outside the range
    // takes the nearest end.
    return World().ControlPoints()[static_cast<size_t>(std::clamp(index, 0, AnchorCount() - 1) * 3)];
}

bool BezierSpline::SetControlPoints(std::vector<Vec3> controlPoints, bool closed, int resolution) {
    // The object's matrix may be unchanged, so without this reset queries would keep answering
    // from the old path.
    worldValid = false;
    return path.Set(std::move(controlPoints), closed, resolution);
}

} // namespace rb
