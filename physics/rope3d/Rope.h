#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "physics/rope3d/RopePoint.h"
#include "physics/rope3d/RopePointLink.h"

#include <array>
#include <vector>

namespace rb {

class Collider3D;
class LineRenderer;
class Object;

// A position-based rope in 3D between two end objects, stepped once per physics step at 1/60 s:
// gravity, the ends held by their objects, pushed out of 3D colliders on the rope layers and kept
// above the floor at 0.05. A rope on "Rope1" collides with "Rope2" and the other way round, so
// two such ropes whose particle objects carry colliders collide with each other.
class Rope : public Component {
public:
    static constexpr int kMaxHits = 10;
    // Spacing that would give more particles than this is taken as too fine.
    static constexpr int kMaxLinks = 4096;

    std::vector<RopePoint> points;
    std::vector<RopePointLink> links;
    Handle<LineRenderer> lineRenderer;
    Handle<Object> pointRenderer; // copied once per inner particle, under the rope
    Handle<Object> end1, end2;
    Color color{1, 1, 1, 1};
    float step = 1; // wanted spacing of the particles
    float damping = 1;
    float stiffness = 1;
    int constrainsSteps = 1;
    float restLenK = 1;
    float collisionR = 0.1f;
    float length = 1; // the ends are placed this far apart along the rope object's z axis

    // The layers a rope on `layer` is pushed out of.
    static unsigned CollisionMask(int layer);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Build();
    void Collide(RopePoint& point);

    bool _colorApplied = false;
    std::array<Collider3D*, kMaxHits> hits{};
};

} // namespace rb
