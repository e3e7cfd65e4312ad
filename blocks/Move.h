#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

// Visits its waypoints in order, easing 1 % of the way per frame to each (and to its orientation),
// then settles on the first point.
class Move : public Component {
public:
    std::vector<Vec3> points;
    std::vector<Vec3> orients; // Euler degrees, one per point
    float accuracy = 0;        // squared reach distance

    int PointIndex() const { return indexp; }

    void Start() override;
    void Update() override;

private:
    Vec3 OrientAt(int index) const;

    Vec3 currentPosiition;
    Vec3 targetPos;
    Vec3 targetOr;
    int indexp = 0;
    int indexo = 0;
};

} // namespace rb
