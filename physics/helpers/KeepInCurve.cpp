/*
 * RebuildCheckPoints samples the curve into a list, and each Update snaps the object to the
 * nearest entry. Unless autoUpdateCheckpoints is set, a changed curve has no effect until
 * RebuildCheckPoints is called again.
 */
#include "physics/helpers/KeepInCurve.h"

#include "engine/anim/BezierSpline.h"
#include "engine/scene/Transform.h"

namespace rb {

namespace {
// Sample i of n; a single sample sits at the start.
float Share(int i, int n) { return n > 1 ? float(i) / float(n - 1) : 0.0f; }
} // namespace

void KeepInCurve::RebuildCheckPoints() {
    _checkPoints.clear();
    const BezierSpline* path = curve.Get();
    if (!path) return;
    for (int i = 0; i < checkPointsCount; ++i)
        _checkPoints.push_back(path->GetPointAt(Share(i, checkPointsCount)));
}

void KeepInCurve::Start() { RebuildCheckPoints(); }

void KeepInCurve::Update() {
    if (autoUpdateCheckpoints) RebuildCheckPoints();
    if (_checkPoints.empty()) return;
    Vec3 p = GetTransform().Position();
    size_t nearest = 0;
    // Distances include z, though only x and y are snapped. On a tie the earlier sample wins.
    float best = (_checkPoints[0] - p).SqrLength();
    for (size_t i = 1; i < _checkPoints.size(); ++i) {
        float d = (_checkPoints[i] - p).SqrLength();
        if (d < best) best = d, nearest = i;
    }
    // Sample 25 of 100 gives 25 / 99, about 0.25.
    _placeOnCurve = Share(int(nearest), int(_checkPoints.size()));
    GetTransform().SetPosition({_checkPoints[nearest].x, _checkPoints[nearest].y, p.z});
}

} // namespace rb
