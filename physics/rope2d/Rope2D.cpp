/*
 * Simulates a rope as particles whose velocities are worked out from how far they really moved.
 * Start collects the handles, builds particles and links, then attaches the joints to their
 * nearest links. Each FixedUpdate pins the driven particles, applies gravity, corrects link
 * lengths, resolves collisions, and only then derives velocities, draws and updates the joints.
 * Links refer to particles by index, so `points` must keep its order once they are made.
 */
#include "physics/rope2d/Rope2D.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "physics/rope2d/Rope2DControlPoint.h"
#include "physics/rope2d/RopeControlPointTargetArea.h"
#include "physics/rope2d/RopePointJoint.h"
#include "physics/rope2d/RopePushOut.h"
#include "physics/rope2d/RopeWordTargetPosition.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {

Vec2 XY(const Vec3& v) { return {v.x, v.y}; }
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// Links shorter than this have no direction: the solver leaves them alone rather than divide by it.
constexpr float kShortestLink = 1e-6f;

template <class T> std::vector<Handle<T>> HandlesInChildren(const Object& object) {
    std::vector<Handle<T>> found;
    for (T* component : object.GetComponentsInChildren<T>())
        found.emplace_back(component);
    return found;
}

} // namespace

// The returned reference holds only until the next AddPoint, which may move the vector's storage.
// Both positions start equal, so the particle begins with no recorded motion.
RopePoint2D& Rope2D::AddPoint(Vec2 position, Rope2DControlPoint* controller) {
    RopePoint2D& point = points.emplace_back();
    point.position = point.prevPosition = position;
    point.controller = controller;
    return point;
}

// The present distance becomes the rest length, so both particles must already be in place.
// Coincident particles keep the default direction.
void Rope2D::AddLinkBetweenLastAndPreLast() {
    if (points.size() < 2) return;
    RopePointLink2D link;
    link.p1 = int(points.size()) - 2;
    link.p2 = int(points.size()) - 1;
    Vec2 d = points[size_t(link.p2)].position - points[size_t(link.p1)].position;
    link.restLen = Length(d);
    if (link.restLen > 0) link.dir = d * (1 / link.restLen);
    links.push_back(link);
}

int Rope2D::GetClosestLinkIdx(Vec2 position) const {
    int best = -1;
    float bestDistance = 0;
    for (int k = 0; k < int(links.size()); ++k) {
        Vec2 mid;
        TryGetLinkMidpoint(k, mid);
        Vec2 d = mid - position;
        // Squared distance orders the links the same way and saves a square root.
        float distance = d.x * d.x + d.y * d.y;
        if (best < 0 || distance < bestDistance) best = k, bestDistance = distance;
    }
    return best;
}

// On failure `midpoint` is left untouched.
bool Rope2D::TryGetLinkMidpoint(int link, Vec2& midpoint) const {
    if (link < 0 || link >= int(links.size())) return false;
    const RopePointLink2D& l = links[size_t(link)];
    midpoint = (points[size_t(l.p1)].position + points[size_t(l.p2)].position) * 0.5f;
    return true;
}

// Works before a line is known: the colour is kept, and Start applies it again once it has looked
// for one.
void Rope2D::SetColor(Color value) {
    color = value;
    if (LineRenderer* line = lineRenderer.Get()) line->startColor = line->endColor = value;
}

// Areas and handles pair by index: handle i must be in area i, and being in another area does not
// count. With no areas the answer is true, so HaveTargetAreas has to be asked separately.
bool Rope2D::AllControlPointsAreInTargetAreas() const {
    for (size_t i = 0; i < targetAreas.size(); ++i) {
        const RopeControlPointTargetArea* area = targetAreas[i].Get();
        // An area without a handle to fill it can never be reached.
        if (i >= _controlPoints.size() || !_controlPoints[i] || !area) return false;
        Vec3 p = _controlPoints[i]->GetTransform().Position();
        if (!area->Contains(p.x, p.y)) return false;
    }
    return true;
}

// Joint i must be in box i, and an empty list also gives true.
bool Rope2D::AllWordsAreInTargetPositions() const {
    for (size_t i = 0; i < wordsTargetPositions.size(); ++i) {
        const RopeWordTargetPosition* box = wordsTargetPositions[i].Get();
        if (i >= joints.size() || !joints[i] || !box) return false;
        if (!box->Contains(joints[i]->GetTransform().Position())) return false;
    }
    return true;
}

void Rope2D::Start() {
    if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
    SetColor(color);
    _controlPoints = HandlesInChildren<Rope2DControlPoint>(GetObject());
    // Build reads the handles gathered above and must run before the joints are attached, since
    // GetClosestLinkIdx needs the links.
    Build();
    joints = HandlesInChildren<RopePointJoint>(GetObject());
    for (const Handle<RopePointJoint>& joint : joints)
        joint->SetRopePointIndex(*this, GetClosestLinkIdx(XY(joint->GetTransform().Position())));
    targetAreas = HandlesInChildren<RopeControlPointTargetArea>(GetObject());
    wordsTargetPositions = HandlesInChildren<RopeWordTargetPosition>(GetObject());
    // FixedUpdate does nothing until this is set.
    built = true;
}

// Handles take precedence: a child spring is looked for only when there are none. With neither,
// the rope stays empty.
void Rope2D::Build() {
    points.clear();
    links.clear();
    if (!_controlPoints.empty()) {
        // One handle makes no span, so no rope.
        for (size_t k = 0; k + 1 < _controlPoints.size(); ++k) {
            Vec2 from = XY(_controlPoints[k]->GetTransform().Position());
            Vec2 to = XY(_controlPoints[k + 1]->GetTransform().Position());
            // Only the first span adds its start, because each later one begins at the particle
            // that ended the span before. Three handles with `pointsCount` 4 give 9 points and 8
            // links.
            if (k == 0) AddPoint(from, _controlPoints[k].Get());
            AddSpan(from, to, _controlPoints[k + 1].Get());
        }
        return;
    }
    _spring = GetObject().GetComponentInChildren<SpringJoint2D>();
    if (!_spring) return;
    Object& springObject = _spring->GetObject();
    if (springObject.ChildCount() > 0) _springEndMarker = springObject.GetChild(0);
    Vec2 from = XY(springObject.GetTransform().Position());
    Vec2 to;
    if (!SpringEnd(to)) to = _spring->ConnectedAnchor(); // no body: the anchor is a world point
    AddPoint(from, nullptr);
    AddSpan(from, to, nullptr);
}

// Expects the particle at `from` to be last in `points`, since the first link joins to it. A count
// of 4 adds particles at 1/4, 1/2 and 3/4 of the way and then the end, making four links; counts
// below 1 are treated as 1.
void Rope2D::AddSpan(Vec2 from, Vec2 to, Rope2DControlPoint* endController) {
    int count = std::max(pointsCount, 1);
    for (int e = 0; e <= count - 2; ++e) {
        float share = std::clamp(float(e + 1) / float(count), 0.0f, 1.0f);
        AddPoint(from + (to - from) * share, nullptr);
        AddLinkBetweenLastAndPreLast();
    }
    AddPoint(to, endController);
    AddLinkBetweenLastAndPreLast();
}

// The anchor is local to the connected body and is turned into a world point here. Without a body
// `end` is not written, which Draw relies on for its fallback.
bool Rope2D::SpringEnd(Vec2& end) const {
    const SpringJoint2D* spring = _spring.Get();
    const Rigidbody2D* body = spring ? spring->ConnectedBody() : nullptr;
    if (!body) return false;
    Vec2 anchor = spring->ConnectedAnchor();
    end = XY(body->GetTransform().TransformPoint({anchor.x, anchor.y, 0}));
    return true;
}

void Rope2D::FixedUpdate() {
    if (!built || points.empty()) return;
    const float dt = timeStep;
    PinHandlesAndSpring();
    for (RopePoint2D& p : points)
        p.velocity += gravity * dt;
    for (RopePoint2D& p : points) {
        p.prevPosition = p.position;
        p.position += p.velocity * dt;
    }
    // Gravity and motion were applied to every particle above, so fixed ones are put back before
    // the links are solved against them.
    for (RopePoint2D& p : points)
        if (p.isFixed) p.position = p.prevPosition, p.velocity = {};
    for (int pass = 0; pass < stepIterations; ++pass)
        SolveLinks();
    for (RopePoint2D& p : points)
        if (p.isFixed) p.position = p.prevPosition;
    // Runs after fixed particles are restored, so one caught by a trigger in this step stays where
    // the trigger put it.
    Collide();
    // Taking velocity from the real displacement feeds link corrections and collision pushes into
    // the next step. Moving 0.2 in a step of 0.1 gives a speed of 2, before damping.
    for (RopePoint2D& p : points)
        p.velocity = (p.position - p.prevPosition) * (1 / dt) * damping;
    Draw();
    // Joints come last so that they follow the finished positions of this step.
    for (const Handle<RopePointJoint>& joint : joints)
        if (joint) joint->UpdateWithRope(*this);
}

void Rope2D::PinHandlesAndSpring() {
    for (RopePoint2D& p : points) {
        const Rope2DControlPoint* handle = p.controller.Get();
        if (!handle) continue;
        // Copied every step, so fixing or freeing a handle during play takes effect at the next
        // one.
        p.isFixed = handle->isFixed;
        if (p.isFixed) {
            p.position = p.prevPosition = XY(handle->GetTransform().Position());
            p.velocity = {};
        }
    }
    const SpringJoint2D* spring = _spring.Get();
    if (!spring) return;
    // The spring's end particles are placed here but not marked fixed, so the solver can still
    // shift them within the step.
    RopePoint2D& first = points.front();
    first.position = first.prevPosition = XY(spring->GetTransform().Position());
    first.velocity = {};
    Vec2 end;
    if (!SpringEnd(end)) return;
    RopePoint2D& last = points.back();
    last.position = last.prevPosition = end;
    last.velocity = {};
    if (Object* marker = _springEndMarker.Get()) marker->GetTransform().SetPosition({end.x, end.y, 0});
}

// Positions change in place, so each link sees the corrections of the links before it, and further
// passes bring the rope closer to its lengths.
void Rope2D::SolveLinks() {
    for (const RopePointLink2D& link : links) {
        RopePoint2D& a = points[size_t(link.p1)];
        RopePoint2D& b = points[size_t(link.p2)];
        Vec2 d = a.position - b.position;
        float length = Length(d);
        if (length < kShortestLink) continue;
        // Negative when stretched. With rest length 1, length 1.5, equal masses and stiffness 1, f
        // is -1/3 and each end moves 0.25 inward, restoring length 1. If one end is fixed, the
        // other still moves only 0.25 and later passes reduce the rest.
        float f = (link.restLen * restLenK - length) / length;
        float w = stiffness * a.mass / (a.mass + b.mass);
        if (!a.isFixed) a.position += d * (f * w);
        if (!b.isFixed) b.position -= d * (f * (stiffness - w));
    }
}

void Rope2D::Collide() {
    QueryFilter2D filter;
    filter.layerMask = 1u << Layers::RopeColliders;
    filter.includeTriggers = true;
    bool pushed = false;
    for (RopePoint2D& p : points) {
        const Rope2DControlPoint* handle = p.controller.Get();
        // A handle can turn collisions on for its own particle while the rope's are off, but
        // cannot turn them off.
        if (!enableCollisions && !(handle && handle->enableCollisions)) continue;
        float r = handle && handle->collisionRadius > 0 ? handle->collisionRadius : collisionRadius;
        // The search reaches twice the collision radius; PushOutOfCollider then reports whether it
        // pushed. `hits` is shared by all particles, so only its first `found` entries belong to
        // this query.
        int found = Physics2D::Instance().OverlapCircle(p.position, 2 * r, hits, filter);
        for (int h = 0; h < found; ++h) {
            Collider2D* hit = hits[size_t(h)];
            if (hit->IsTrigger()) {
                // A trigger catches once: the particle is pinned on it and the trigger switched off.
                p.position = XY(hit->GetTransform().Position());
                p.isFixed = true;
                hit->SetEnabled(false);
                OnConnectToTrigger.Invoke();
            } else if (PushOutOfCollider(p, *hit, r, collisionFriction)) {
                pushed = true;
            }
        }
    }
    // Raised once per step however many particles were pushed, whereas the trigger event fires for
    // each trigger caught.
    if (pushed) OnCollision.Invoke();
}

void Rope2D::Draw() {
    LineRenderer* line = lineRenderer.Get();
    const float z = GetTransform().Position().z;
    if (!_spring) {
        if (line) line->SetPositionCount(int(points.size()));
        for (size_t k = 0; k < points.size(); ++k) {
            const RopePoint2D& p = points[k];
            // Free handles follow their particles, keeping their own z, even when there is no line
            // to draw.
            if (Rope2DControlPoint* handle = p.controller.Get(); handle && !handle->isFixed) {
                Transform& t = handle->GetTransform();
                t.SetPosition({p.position.x, p.position.y, t.Position().z});
                t.SetRotation(Quat::Identity());
            }
            if (line) line->SetPosition(int(k), {p.position.x, p.position.y, z});
        }
        return;
    }
    if (!line) return;
    Vec2 origin = XY(_spring->GetTransform().Position());
    // Stays at the last particle when the spring has no connected body.
    Vec2 end = points.back().position;
    SpringEnd(end);
    // Two extra points run the line to the spring's exact anchors, since its end particles may
    // have shifted during solving.
    line->SetPositionCount(int(points.size()) + 2);
    line->SetPosition(0, {origin.x, origin.y, z});
    for (size_t k = 0; k < points.size(); ++k)
        line->SetPosition(int(k) + 1, {points[k].position.x, points[k].position.y, z});
    line->SetPosition(int(points.size()) + 1, {end.x, end.y, z});
}

} // namespace rb
