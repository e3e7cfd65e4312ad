#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class Rope2DControlPoint;

// Where one rope end belongs in the drag-ropes level.
class RopeEndTargetPosition : public Component {
public:
    Handle<Rope2DControlPoint> ropeEnd;
};

} // namespace rb
