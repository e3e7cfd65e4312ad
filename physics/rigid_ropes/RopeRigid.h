#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "physics/rigid_ropes/RopeRigidPointLink.h"

#include <vector>

namespace rb {

class Object;
class Rigidbody;

// A chain of bodies copied from a template, held at their rest distances by impulses each physics
// step; both ends are kinematic.
class RopeRigid : public Component {
public:
    // Spacing that would give more bodies than this is taken as too fine.
    static constexpr int kMaxLinks = 1024;

    std::vector<Handle<Rigidbody>> bodies;
    std::vector<RopeRigidPointLink> links;
    Handle<Object> bodyTemplate;
    Handle<Object> end1, end2;
    float step = 1;
    int constrainsSteps = 1;

    void Start() override;
    void FixedUpdate() override;

private:
    Rigidbody* AddBody(const Vec3& position);
};

} // namespace rb
