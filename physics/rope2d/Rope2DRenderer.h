#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace rb {

class LineRenderer;
class Rope2D;

// A second drawing of a rope's particles, on this object's own line.
class Rope2DRenderer : public Component {
public:
    Handle<Rope2D> rope;
    Color color{0, 0, 0, 1};

    void Start() override;
    void Update() override;

private:
    Handle<LineRenderer> lineRenderer;
};

} // namespace rb
