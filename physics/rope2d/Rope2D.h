#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"
#include "physics/rope2d/RopePoint2D.h"
#include "physics/rope2d/RopePointLink2D.h"

#include <array>
#include <vector>

namespace rb {

class Collider2D;
class LineRenderer;
class Object;
class Rope2DControlPoint;
class RopeControlPointTargetArea;
class RopePointJoint;
class RopeWordTargetPosition;
class SpringJoint2D;

// A position-based rope in the XY plane: particles joined by distance links, stepped by its own
// solver once per physics step with its own time step, pushed out of the colliders on the layer
// "RopeColliders", caught by triggers there, and drawn as a line. It is laid out through its child
// handles or, without any, along a child 2D spring joint whose anchors pin its ends.
class Rope2D : public Component {
public:
    static constexpr int kMaxHits = 10;

    std::vector<RopePoint2D> points;    // in rope order
    std::vector<RopePointLink2D> links; // link k joins point k and point k + 1
    std::vector<Handle<RopePointJoint>> joints;
    std::vector<Handle<RopeControlPointTargetArea>> targetAreas;
    std::vector<Handle<RopeWordTargetPosition>> wordsTargetPositions;
    Handle<LineRenderer> lineRenderer;
    Color color{0, 0, 0, 1};
    int pointsCount = 1; // links per span between two handles (or along the spring)
    float damping = 1;
    float stiffness = 1;
    int stepIterations = 1;
    float restLenK = 1; // factor on every rest length: rope goals wind and unwind with it
    bool enableCollisions = true;
    Vec2 gravity{0, -10};
    float timeStep = 0.1f; // the solver's step, whatever the engine's step is
    EventList OnConnectToTrigger;
    EventList OnCollision;
    float collisionRadius = 2;
    float collisionFriction = 1;

    RopePoint2D& AddPoint(Vec2 position, Rope2DControlPoint* controller);
    void AddLinkBetweenLastAndPreLast();
    // The link whose midpoint is nearest in XY (ties keep the lower index); -1 without links.
    int GetClosestLinkIdx(Vec2 position) const;
    bool TryGetLinkMidpoint(int link, Vec2& midpoint) const;
    void SetColor(Color value);
    bool HaveTargetAreas() const { return !targetAreas.empty(); }
    bool AllControlPointsAreInTargetAreas() const;
    bool HaveWordTargetPositions() const { return !wordsTargetPositions.empty(); }
    bool AllWordsAreInTargetPositions() const;
    const std::vector<Handle<Rope2DControlPoint>>& ControlPoints() const { return _controlPoints; }

    void Start() override;
    void FixedUpdate() override;

private:
    void Build();
    void AddSpan(Vec2 from, Vec2 to, Rope2DControlPoint* endController);
    bool SpringEnd(Vec2& end) const;
    void PinHandlesAndSpring();
    void SolveLinks();
    void Collide();
    void Draw();

    std::vector<Handle<Rope2DControlPoint>> _controlPoints;
    Handle<SpringJoint2D> _spring;
    Handle<Object> _springEndMarker;
    std::array<Collider2D*, kMaxHits> hits{};
    bool built = false;
};

} // namespace rb
