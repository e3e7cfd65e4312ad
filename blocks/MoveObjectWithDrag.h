#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

// Carries another object along at the offset it had at start.
class MoveObjectWithDrag : public Component {
public:
    Handle<Object> moveObject;

    void Start() override;
    void Update() override;

private:
    Vec3 _offset;
};

} // namespace rb
