#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class LineRenderer;
class Object;
class Rigidbody;

// A test rig: a hanging chain of jointed bodies with both ends kinematic, drawn as a line; the
// left and right arrow keys move its top body along z.
class JointChainRope2 : public Component {
public:
    Handle<Object> ropeElement;
    int elements = 10;

    const std::vector<Handle<Rigidbody>>& Bodies() const { return _bodies; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Handle<LineRenderer> line;
    std::vector<Handle<Rigidbody>> _bodies;
};

} // namespace rb
