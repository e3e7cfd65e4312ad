#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class LineRenderer;

// Keeps every particle of every enabled fluid inside a box, drawn with its line renderer if any.
class FluidBounds : public Component {
public:
    float minX = -100, maxX = 100, minY = -100, maxY = 100;

    void Awake() override;
    void LateUpdate() override;

private:
    Handle<LineRenderer> lineRenderer;
};

} // namespace rb
