#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class BezierSpline;

// Keeps a dragged object on a curve (a slider along a path) by snapping it to the nearest of
// evenly spaced samples, and tells where along the curve it is.
class KeepInCurve : public Component {
public:
    Handle<BezierSpline> curve;
    int checkPointsCount = 100;
    bool autoUpdateCheckpoints = false;

    // 0 at the curve's start to 1 at its end: the sample last snapped to.
    float PlaceOnCurve() const { return _placeOnCurve; }
    void RebuildCheckPoints();

    void Start() override;
    void Update() override;

private:
    std::vector<Vec3> _checkPoints;
    float _placeOnCurve = 0;
};

} // namespace rb
