#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class JointChainRope;
class Object;

// Draws a jointed rope as copies of its child pictures laid evenly along it by arc length, each
// stretched to the spacing.
class RopeRenderer : public Component {
public:
    Handle<JointChainRope> rope;
    int elementsCount = 10;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    std::vector<Handle<Object>> _elements;
    std::vector<Vec3> _elementScales;
    std::vector<Vec3> _elementSizes;
    bool _colorApplied = false;
};

} // namespace rb
