/*
 * Lays bodies evenly on the straight line between two end objects, then keeps neighbours apart at
 * their starting distances. Start creates the bodies through AddBody, which also records the
 * links, and FixedUpdate turns each link's length error into a pair of opposite impulses.
 */
#include "physics/rigid_ropes/RopeRigid.h"

#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "physics/TemplateCopy.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
float Length(const Vec3& v) { return std::sqrt(v.SqrLength()); }
constexpr float kShortestLink = 1e-6f;
} // namespace

Rigidbody* RopeRigid::AddBody(const Vec3& position) {
    Object* copy = CopyTemplate(*bodyTemplate.Get(), GetObject());
    copy->GetTransform().SetPosition(position);
    Rigidbody* body = copy->GetComponent<Rigidbody>();
    // The link must be made before the new body is appended, while back() is still its
    // predecessor. A copy without a body leaves a gap in the chain.
    if (!bodies.empty() && body && bodies.back())
        links.push_back({bodies.back(), body, Length(position - bodies.back()->GetTransform().Position())});
    bodies.emplace_back(body);
    return body;
}

void RopeRigid::Start() {
    if (!bodyTemplate || !end1 || !end2) return;
    Vec3 p = end1->GetTransform().Position();
    Vec3 q = end2->GetTransform().Position();
    // A spacing of zero (or less) would ask for endless bodies; one link is the least rope.
    float wanted = step > 0 ? std::round(Length(q - p) / step) : 1.0f;
    // Ends 7 apart with a step of 2 give 3.5, rounded to 4 links and 5 bodies. A non-finite result
    // falls back to one link.
    int count = std::isfinite(wanted) ? int(std::clamp(wanted, 1.0f, float(kMaxLinks))) : 1;
    AddBody(p);
    for (int i = 0; i < count - 1; ++i)
        AddBody(p + (q - p) * std::clamp(float(i + 1) / float(count), 0.0f, 1.0f));
    AddBody(q);
    if (bodies.front()) bodies.front()->isKinematic = true;
    if (bodies.back()) bodies.back()->isKinematic = true;
}

void RopeRigid::FixedUpdate() {
    const float dt = Time::FixedDeltaTime();
    if (constrainsSteps <= 0 || dt <= 0) return;
    for (int pass = 0; pass < constrainsSteps; ++pass) {
        for (const RopeRigidPointLink& link : links) {
            Rigidbody* a = link.b1.Get();
            Rigidbody* b = link.b2.Get();
            if (!a || !b) continue;
            Vec3 d = a->GetTransform().Position() - b->GetTransform().Position();
            float l = Length(d);
            if (l < kShortestLink) continue;
            // With rest length 1, length 1.2, one pass and dt 0.02, the impulse has size 5 and
            // pulls the two together. Dividing by the pass count gives each pass its share.
            Vec3 impulse = d * ((link.restLen - l) / l * 0.5f / float(constrainsSteps) / dt);
            if (!a->isKinematic) a->AddImpulse(impulse);
            if (!b->isKinematic) b->AddImpulse(-impulse);
        }
    }
}

} // namespace rb
