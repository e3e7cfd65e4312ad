/*
 * Places an object on one link of a rope and turns it by as much as the link has turned since it
 * was made. The caller passes the rope in, both to choose the link and to update. Start has to run
 * before the first update, since it records the rotation that the turn is added to.
 */
#include "physics/rope2d/RopePointJoint.h"

#include "engine/math/Quat.h"
#include "engine/scene/Transform.h"
#include "physics/rope2d/Rope2D.h"

#include <cmath>

namespace rb {

namespace {
constexpr int kFirstZ = -1;
// Riding objects alive in the z order; when the last one goes (its level unloads) the order
// starts again, so letters of later levels do not sink out of the camera's range.
int stackedJoints = 0;
} // namespace

int RopePointJoint::zIndex = kFirstZ;

void RopePointJoint::SetRopePointIndex(const Rope2D& rope, int index) {
    if (ropePointIndex < 0) ropePointIndex = index;
    // Cleared first, so an index without a link leaves no offset behind.
    _relativeOffset = {};
    Vec2 mid;
    if (!rope.TryGetLinkMidpoint(ropePointIndex, mid)) return;
    Vec3 p = GetTransform().Position();
    _relativeOffset = {p.x - mid.x, p.y - mid.y, 0};
}

void RopePointJoint::Start() {
    _initialRotation = GetTransform().EulerAngles();
    Vec3 p = GetTransform().Position();
    p.z = float(pointZIndex != -1 ? pointZIndex : zIndex);
    GetTransform().SetPosition(p);
    // Three objects started in a row get -1, -3 and -5; one with its own z uses up a place too.
    zIndex -= 2;
    stacked = true;
    ++stackedJoints;
}

void RopePointJoint::OnDestroy() {
    if (!stacked) return;
    if (--stackedJoints == 0) zIndex = kFirstZ;
}

void RopePointJoint::UpdateWithRope(const Rope2D& rope) {
    Vec2 mid;
    if (!IsEnabled() || !rope.TryGetLinkMidpoint(ropePointIndex, mid)) return;
    const RopePointLink2D& link = rope.links[size_t(ropePointIndex)];
    Vec2 along = rope.points[size_t(link.p2)].position - rope.points[size_t(link.p1)].position;
    float turn = 0;
    if (along.x != 0 || along.y != 0) {
        // Signed angle from the link's first direction: from (1, 0) to (0, 2), cross is 2 and dot
        // 0, which gives 90 degrees.
        float cross = link.dir.x * along.y - link.dir.y * along.x;
        float dot = link.dir.x * along.x + link.dir.y * along.y;
        turn = std::atan2(cross, dot) * 57.29578f;
    }
    Transform& t = GetTransform();
    Vec3 p = t.Position();
    Vec2 target = keepRelativePos ? mid + Vec2{_relativeOffset.x, _relativeOffset.y} : mid;
    t.SetPosition({target.x, target.y, p.z});
    t.SetRotation(Quat::Euler(_initialRotation.x, _initialRotation.y, _initialRotation.z + turn));
}

} // namespace rb
