/*
 * Builds a chain of bodies between two nodes and keeps its ends on them. Awake builds the chain
 * and saves it as the initial state; each FixedUpdate then moves the end bodies to their nodes.
 * The placing methods and Deserialize first restore the initial state, then go through
 * PlaceOnPoints, which saves the new layout as the initial one. Collapse suspends the holding of
 * the ends and pulls the other bodies into the nodes from both sides. Layouts, saved state and
 * collapse all rely on the order of bodies, from the start node to the end node.
 */
#include "physics/rigid_ropes/JointChainRope.h"

#include "core/HapticGate.h"
#include "engine/anim/BezierSpline.h"
#include "engine/physics3d/CharacterJoint.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/serial/ByteReader.h"
#include "engine/serial/ByteWriter.h"
#include "engine/tween/ObjectTweens.h"
#include "physics/TemplateCopy.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {

constexpr float kCollapseStep = 0.025f; // seconds per element pulled in
// Part of the remaining turn that HoldEnd makes in one physics step.
constexpr float kTurnShare = 0.3f;
// Compared with a squared length: a node must move more than 0.1 units in a step to turn its end
// body.
constexpr float kLeastMotionSquared = 0.01f;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float Length(const Vec3& v) { return std::sqrt(v.SqrLength()); }
// i of n along a line or curve: 0 for a rope of one element.
float Share(int i, int n) { return n > 1 ? Clamp01(float(i) / float(n - 1)) : 0.0f; }

// A zero direction cannot define a rotation, so the given one is kept.
Quat Facing(const Vec3& direction, const Quat& otherwise) {
    return direction.SqrLength() > 0 ? Quat::LookRotation(direction) : otherwise;
}

} // namespace

void JointChainRope::Awake() { Build(); }

void JointChainRope::Build() {
    Object* start = startNode.Get();
    Object* end = endNode.Get();
    const Object* templ = ropeElement.Get();
    if (!start || !end || !templ || elements <= 0) return;
    Vec3 a = start->GetTransform().Position();
    Vec3 c = end->GetTransform().Position();
    // The nodes keep their x and y, but their z is overwritten so that they lie `length` apart
    // along z.
    a.z = -length / 2;
    c.z = length / 2;
    start->GetTransform().SetPosition(a);
    end->GetTransform().SetPosition(c);
    float d = Length(c - a);
    Rigidbody* previous = nullptr;
    for (int i = 0; i < elements; ++i) {
        Object* element = CopyTemplate(*templ, GetObject());
        element->SetLayer(GetObject().Layer());
        // Each element is centred on its own slot between the nodes. With 10 elements from z -5 to
        // 5, element 0 spans -5 to -4 and sits at -4.5.
        Vec3 from = a + (c - a) * Clamp01(float(i) / float(elements));
        Vec3 to = a + (c - a) * Clamp01(float(i + 1) / float(elements));
        element->GetTransform().SetPosition((from + to) * 0.5f);
        // The z scale is the slot's length times padding, so a padding above 1 makes neighbours
        // overlap.
        element->GetTransform().SetLocalScale({widthX, widthY, padding * d / float(elements)});
        Rigidbody* body = element->GetComponent<Rigidbody>();
        if (CharacterJoint* joint = element->GetComponent<CharacterJoint>()) {
            // The first element has no predecessor to be joined to, so its joint is removed.
            if (i == 0)
                Object::Destroy(joint);
            else
                joint->connectedBody = previous;
        }
        bodies.emplace_back(body);
        previous = body;
    }
    SaveStateAsInitial();
}

// Besides recording positions and scales, this resets the held indices and makes both end bodies
// kinematic, since HoldEnd moves them. Call it after the nodes are in place: their positions also
// become the last known ones, so the next physics step sees no motion.
void JointChainRope::SaveStateAsInitial() {
    _startBodyIdx = 0;
    _endBodyIdx = int(bodies.size()) - 1;
    if (Object* start = startNode.Get()) {
        _lastStartNodePos = _initialStartNodePos = start->GetTransform().Position();
        _initialStartNodeScale = start->GetTransform().LocalScale();
    }
    if (Object* end = endNode.Get()) {
        _lastEndNodePos = _initialEndNodePos = end->GetTransform().Position();
        _initialEndNodeScale = end->GetTransform().LocalScale();
    }
    if (!bodies.empty()) {
        if (bodies.front()) bodies.front()->isKinematic = true;
        if (bodies.back()) bodies.back()->isKinematic = true;
    }
    _initialBodiesPositions.clear();
    _initialBodiesScales.clear();
    for (const Handle<Rigidbody>& body : bodies) {
        // A missing body still gets an entry, which keeps these lists aligned with bodies by
        // index.
        _initialBodiesPositions.push_back(body ? body->GetTransform().Position() : Vec3{});
        _initialBodiesScales.push_back(body ? body->GetTransform().LocalScale() : Vec3::One());
    }
}

void JointChainRope::RestoreInitialState() {
    if (Object* start = startNode.Get()) {
        start->GetTransform().SetPosition(_initialStartNodePos);
        start->GetTransform().SetLocalScale(_initialStartNodeScale);
    }
    if (Object* end = endNode.Get()) {
        end->GetTransform().SetPosition(_initialEndNodePos);
        end->GetTransform().SetLocalScale(_initialEndNodeScale);
    }
    for (size_t i = 0; i < bodies.size() && i < _initialBodiesPositions.size(); ++i) {
        Rigidbody* body = bodies[i].Get();
        if (!body) continue;
        Transform& t = body->GetTransform();
        t.SetPosition(_initialBodiesPositions[i]);
        t.SetLocalScale(_initialBodiesScales[i]);
        // Rotations are not part of the saved state; every body goes back to identity.
        t.SetRotation(Quat::Identity());
        // All bodies are released here, including those a collapse made kinematic; the two ends
        // are fixed again below.
        body->isKinematic = false;
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    _startBodyIdx = 0;
    _endBodyIdx = int(bodies.size()) - 1;
    if (!bodies.empty()) {
        if (bodies.front()) bodies.front()->isKinematic = true;
        if (bodies.back()) bodies.back()->isKinematic = true;
    }
    // Without this the jump back would count as node motion and could turn the end bodies.
    if (Object* start = startNode.Get()) _lastStartNodePos = start->GetTransform().Position();
    if (Object* end = endNode.Get()) _lastEndNodePos = end->GetTransform().Position();
}

// Uses as many points as there are bodies; surplus points or bodies are left out. The nodes go to
// the first and last used points before the state is saved, so that a later restore brings back
// nodes and bodies together.
void JointChainRope::PlaceOnPoints(const std::vector<Vec3>& points) {
    const size_t n = std::min(points.size(), bodies.size());
    for (size_t i = 0; i < n; ++i) {
        Rigidbody* body = bodies[i].Get();
        if (!body) continue;
        Transform& t = body->GetTransform();
        t.SetPosition(points[i]);
        // Each element looks toward the next; the last one away from the one before.
        Vec3 facing = i + 1 < n ? points[i + 1] - points[i] : (i > 0 ? points[i] - points[i - 1] : Vec3{});
        t.SetRotation(Facing(facing, t.Rotation()));
    }
    if (n > 0) {
        if (Object* start = startNode.Get()) start->GetTransform().SetPosition(points.front());
        if (Object* end = endNode.Get()) end->GetTransform().SetPosition(points[n - 1]);
    }
    SaveStateAsInitial();
}

void JointChainRope::PlaceRopeWithLine(const Vec3& start, const Vec3& end) {
    RestoreInitialState();
    std::vector<Vec3> points;
    const int n = int(bodies.size());
    // The end bodies land exactly on start and end: five bodies sit at shares 0, 0.25, 0.5, 0.75
    // and 1.
    for (int i = 0; i < n; ++i)
        points.push_back(start + (end - start) * Share(i, n));
    PlaceOnPoints(points);
}

void JointChainRope::PlaceRopeWithCurve(const BezierSpline& curve) {
    RestoreInitialState();
    std::vector<Vec3> points;
    const int n = int(bodies.size());
    for (int i = 0; i < n; ++i)
        points.push_back(curve.GetPointAt(Share(i, n)));
    PlaceOnPoints(points);
}

void JointChainRope::RebuildRopeToFitCurve(const BezierSpline& curve) {
    PlaceRopeWithCurve(curve);
    const float elementLength = elements > 0 ? padding * curve.Length() / float(elements) : 0.0f;
    for (const Handle<Rigidbody>& body : bodies)
        if (body) body->GetTransform().SetLocalScale({widthX, widthY, elementLength});
}

void JointChainRope::SetAllRopeIsKinematic(bool value) {
    for (const Handle<Rigidbody>& body : bodies)
        if (body) body->isKinematic = value;
}

void JointChainRope::SetKinematics(bool value) {
    // Written as i + 1 < size because size - 1 would wrap around for an empty rope.
    for (size_t i = 1; i + 1 < bodies.size(); ++i)
        if (bodies[i]) bodies[i]->isKinematic = value;
}

void JointChainRope::SetAllRopeElementsY(float y) {
    for (const Handle<Rigidbody>& body : bodies) {
        if (!body) continue;
        Vec3 p = body->GetTransform().Position();
        body->GetTransform().SetPosition({p.x, y, p.z});
    }
    if (bodies.empty()) return;
    // The nodes follow the end bodies; otherwise the next FixedUpdate would pull the ends back to
    // the old height.
    if (Object* start = startNode.Get(); start && bodies.front())
        start->GetTransform().SetPosition(bodies.front()->GetTransform().Position());
    if (Object* end = endNode.Get(); end && bodies.back())
        end->GetTransform().SetPosition(bodies.back()->GetTransform().Position());
}

Object* JointChainRope::GetClosestUnusedEnd(const Vec3& point) const {
    Object* start = startNode.Get();
    Object* end = endNode.Get();
    // With one node missing the other is returned, and null when both are.
    if (!start || !end) return end ? end : start;
    float toStart = (start->GetTransform().Position() - point).SqrLength();
    float toEnd = (end->GetTransform().Position() - point).SqrLength();
    return toStart < toEnd ? start : end;
}

void JointChainRope::FixedUpdate() {
    Object* start = startNode.Get();
    Object* end = endNode.Get();
    if (!start || !end) return;
    Vec3 startPos = start->GetTransform().Position();
    Vec3 endPos = end->GetTransform().Position();
    if (!IsCollapsing) {
        // Elements face from start to end, so the start body turns against its node's motion: a
        // node pulled away from the rope leaves the body facing along it. The end body turns with
        // its node.
        HoldEnd(_startBodyIdx, start, -(startPos - _lastStartNodePos));
        HoldEnd(_endBodyIdx, end, endPos - _lastEndNodePos);
    }
    // Updated during a collapse too, so the motion stays that of a single step.
    _lastStartNodePos = startPos;
    _lastEndNodePos = endPos;
}

void JointChainRope::HoldEnd(int index, Object* node, const Vec3& motion) {
    // An empty rope has an end index of -1 and stops here.
    if (index < 0 || index >= int(bodies.size()) || !bodies[size_t(index)]) return;
    Rigidbody& body = *bodies[size_t(index)].Get();
    body.MovePosition(node->GetTransform().Position());
    // Turning follows the node's motion over the ground only.
    Vec3 flat{motion.x, 0, motion.z};
    if (flat.SqrLength() > kLeastMotionSquared) {
        Quat current = body.GetTransform().Rotation();
        // Each step covers 0.3 of the angle left: from 90 degrees off, the first step turns 27 and
        // leaves 63.
        body.MoveRotation(Quat::Slerp(current, Quat::LookRotation(flat), kTurnShare));
    }
}

void JointChainRope::Collapse() {
    if (IsCollapsing) return;
    // Set before the routine starts: it blocks a second collapse and stops FixedUpdate from
    // holding the ends.
    IsCollapsing = true;
    StartRoutine(CollapseRoutine());
}

Routine JointChainRope::CollapseRoutine() {
    // Each round takes one body from each side, so half the count reaches the middle. Ten bodies
    // give 5 rounds, 0.125 seconds in all.
    const int rounds = int(bodies.size()) / 2;
    for (Object* node : {startNode.Get(), endNode.Get()}) {
        if (!node) continue;
        Vec3 scale = node->GetTransform().LocalScale();
        // The nodes grow to 8 times their y scale over the whole collapse, while the bodies
        // arrive.
        ScaleTo(*node, {scale.x, scale.y * 8, scale.z}, float(rounds) * kCollapseStep);
    }
    _startBodyIdx = 0;
    _endBodyIdx = int(bodies.size()) - 1;
    // The two pulls meet in the middle: a body the other end has already taken is not taken again.
    std::vector<bool> taken(bodies.size(), false);
    // The end bodies already sit at the nodes, so pulling starts with their neighbours.
    if (!bodies.empty()) taken.front() = taken.back() = true;
    auto pull = [&](int index, Object* node) {
        if (index < 0 || index >= int(bodies.size()) || taken[size_t(index)]) return;
        taken[size_t(index)] = true;
        Rigidbody* body = bodies[size_t(index)].Get();
        if (!body || !node) return;
        // Kinematic, so that the physics does not work against the tween.
        body->isKinematic = true;
        MoveTo(body->GetObject(), node->GetTransform().Position(), kCollapseStep);
    };
    // With ten bodies the pairs are 1 and 8, 2 and 7, 3 and 6, 4 and 5; the fifth round finds 5
    // and 4 already taken.
    for (int round = 0; round < rounds; ++round) {
        ++_startBodyIdx;
        --_endBodyIdx;
        pull(_startBodyIdx, startNode.Get());
        pull(_endBodyIdx, endNode.Get());
        if (round % 2 == 0) HapticGate::Haptic(HapticType::LightImpact);
        co_await WaitForSeconds(kCollapseStep);
    }
}

void JointChainRope::Serialize(ByteWriter& writer) const {
    writer.WriteI32(type);
    writer.WriteI32(int32_t(bodies.size()));
    for (const Handle<Rigidbody>& body : bodies) {
        // A missing body is written as the origin, so the number of points matches the count.
        Vec3 p = body ? body->GetTransform().Position() : Vec3{};
        writer.WriteF32(p.x);
        writer.WriteF32(p.y);
        writer.WriteF32(p.z);
    }
}

// All points are read and checked before the rope is touched, which is what leaves it unchanged on
// a refusal.
bool JointChainRope::Deserialize(ByteReader& reader, std::string& error) {
    const int32_t count = reader.ReadI32();
    if (reader.HasFailed()) return error = reader.Error(), false;
    if (count < 2 || count > kMaxStreamPoints)
        return error = "a rope layout needs 2 to " + std::to_string(kMaxStreamPoints) + " points, not " +
                       std::to_string(count),
               false;
    // Each point takes three 4-byte floats. Checking the size first avoids allocating for points
    // the stream does not hold.
    if (reader.Remaining() < size_t(count) * 12)
        return error = "a rope layout of " + std::to_string(count) + " points needs " +
                       std::to_string(count * 12) + " bytes, " + std::to_string(reader.Remaining()) +
                       " are left",
               false;
    std::vector<Vec3> points(static_cast<size_t>(count));
    for (Vec3& p : points) {
        // Braces guarantee left-to-right evaluation, so x, y and z are read in stream order.
        p = {reader.ReadF32(), reader.ReadF32(), reader.ReadF32()};
        // Must come before the range test, which a NaN could pass because comparisons with it are
        // false.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return error = "a rope layout point is not a finite number", false;
        if (std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) > kMaxStreamCoordinate)
            return error = "a rope layout point lies more than a million units out", false;
    }
    RestoreInitialState();
    // A layout saved with another number of bodies is resampled to fit this rope.
    PlaceOnPoints(GetListOfPoints(points, int(bodies.size())));
    return true;
}

std::vector<Vec3> JointChainRope::GetListOfPoints(const std::vector<Vec3>& points, int n) {
    // Equal counts come back untouched, so a layout of the same size is restored point for point.
    if (int(points.size()) == n) return points;
    if (n <= 0 || points.empty()) return {};
    if (n == 1) return {points.front()};
    float total = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k)
        total += Length(points[k + 1] - points[k]);
    // n is at least 2 here, so the divisor is not zero.
    const float spacing = total / float(n - 1);
    std::vector<Vec3> result{points.front()};
    // Distance still to walk before the next point; what a segment cannot cover carries over. With
    // segments of 3 and 5 and n = 5 the spacing is 2: one point at 2 on the first segment, then 1
    // is left, which puts the next points 1 and 3 into the second.
    float carried = spacing;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        Vec3 segment = points[k + 1] - points[k];
        float rest = Length(segment);
        // A segment of no length has no direction: its points all lie on its start.
        Vec3 unit = rest > 0 ? segment * (1 / rest) : Vec3{};
        float along = 0;
        // Stopping at n - 1 points leaves the last for the exact end, added below. It also ends
        // the loop when all points coincide and the spacing is 0.
        while (carried <= rest && int(result.size()) < n - 1) {
            along += carried;
            rest -= carried;
            result.push_back(points[k] + unit * along);
            carried = spacing;
        }
        carried -= rest;
    }
    // Rounding on the way can leave the walk a point short: the end fills in.
    while (int(result.size()) < n)
        result.push_back(points.back());
    return result;
}

} // namespace rb
