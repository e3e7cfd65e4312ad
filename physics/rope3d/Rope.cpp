/*
 * Simulates a hanging rope as particles joined by distance links. Start builds both lists between
 * the two end objects; each physics step then applies gravity, moves the particles, corrects the
 * links, puts the ends back on their objects, and resolves colliders and the floor. Velocity is
 * derived last from the whole displacement, so each correction also carries into the next step.
 * The results go to the line and to the objects that show the particles.
 */
#include "physics/rope3d/Rope.h"

#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "physics/LightTint.h"
#include "physics/TemplateCopy.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace rb {

namespace {

// The step is fixed whatever the engine's: one 1/60 s step per physics step, as f32 literals.
constexpr float kDt = 0.016666668f;
// Velocity gained in one step: 10 units per second squared times 1/60 s.
constexpr float kGravityPerStep = 0.16666667f;
constexpr float kInverseDt = 59.999996f;
constexpr float kFloor = 0.05f;
constexpr float kEpsilon = FLT_EPSILON;
constexpr float kShortestLink = 1e-6f;

float Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

} // namespace

// A rope on Rope1 gets RopeColliders and Rope2; a rope on neither rope layer gets all three. Its
// own layer is left out, so it is not pushed by its own particle objects.
unsigned Rope::CollisionMask(int layer) {
    unsigned mask = 1u << Layers::RopeColliders;
    if (layer != Layers::Rope1) mask |= 1u << Layers::Rope1;
    if (layer != Layers::Rope2) mask |= 1u << Layers::Rope2;
    return mask;
}

void Rope::Start() {
    if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
    if (LineRenderer* line = lineRenderer.Get()) line->startColor = line->endColor = color;
    Build();
}

void Rope::Build() {
    points.clear();
    links.clear();
    Object* first = end1.Get();
    Object* last = end2.Get();
    if (!first || !last) return;
    Transform& self = GetTransform();
    first->GetTransform().SetPosition(self.TransformPoint({0, 0, -length / 2}));
    last->GetTransform().SetPosition(self.TransformPoint({0, 0, length / 2}));
    Vec3 from = first->GetTransform().Position();
    Vec3 to = last->GetTransform().Position();

    // A spacing of zero (or less) would ask for endless particles; one link is the least rope.
    float wanted = step > 0 ? std::round(Length(to - from) / step) : 1.0f;
    // Rounding makes the real spacing differ from step: a distance of 10 with step 3 gives 3 links
    // and 4 particles, about 3.33 apart. A value that is not finite falls back to one link.
    int count = std::isfinite(wanted) ? int(std::clamp(wanted, 1.0f, float(kMaxLinks))) : 1;
    auto add = [&](const Vec3& position, Object* shownBy) {
        RopePoint& p = points.emplace_back();
        p.position = p.prevPosition = position;
        p.renderer = shownBy;
        // The first particle has no predecessor to link to.
        if (points.size() < 2) return;
        RopePointLink link{int(points.size()) - 2, int(points.size()) - 1, 0};
        link.restLen = Length(points[size_t(link.p2)].position - points[size_t(link.p1)].position);
        links.push_back(link);
    };
    add(from, first);
    for (int i = 0; i <= count - 2; ++i) {
        Vec3 position = from + (to - from) * std::clamp(float(i + 1) / float(count), 0.0f, 1.0f);
        Object* shownBy = nullptr;
        if (const Object* templ = pointRenderer.Get()) {
            shownBy = CopyTemplate(*templ, GetObject());
            shownBy->GetTransform().SetPosition(position);
        }
        add(position, shownBy);
    }
    add(to, last);
    points.front().isFixed = points.back().isFixed = true;
}

void Rope::FixedUpdate() {
    if (points.empty()) return;
    for (RopePoint& p : points)
        p.velocity.y -= kGravityPerStep;
    for (RopePoint& p : points) {
        // Kept from before the move: both the velocity and the way out of a collider are measured
        // from here.
        p.prevPosition = p.position;
        p.position += p.velocity * kDt;
    }
    for (int pass = 0; pass < constrainsSteps; ++pass) {
        // Every particle moves here, the ends too: they are put back on their objects next.
        for (const RopePointLink& link : links) {
            RopePoint& a = points[size_t(link.p1)];
            RopePoint& b = points[size_t(link.p2)];
            Vec3 d = a.position - b.position;
            float l = Length(d);
            if (l < kShortestLink) continue;
            // Negative when the link is too long, which pulls the two together. With rest length
            // 1, length 2, equal masses and stiffness 1, f is -0.5 and each particle moves 0.5
            // towards the other, which restores length 1. Later links in the pass already see the
            // moved positions, so more passes bring the whole rope closer to its rest lengths.
            float f = (link.restLen * restLenK - l) / l;
            float w = stiffness * a.mass / (a.mass + b.mass);
            a.position += d * (f * w);
            b.position -= d * (f * (stiffness - w));
        }
    }
    for (RopePoint& p : points)
        if (p.isFixed)
            if (const Object* end = p.renderer.Get()) p.position = end->GetTransform().Position();
    for (RopePoint& p : points)
        Collide(p);
    for (RopePoint& p : points) {
        // Comes after the colliders, so a push that went below the floor is still lifted, and
        // before the velocity, so the lift counts as movement.
        if (p.position.y < kFloor) p.position.y = kFloor;
        p.velocity = (p.position - p.prevPosition) * kInverseDt * damping;
    }
    LineRenderer* line = lineRenderer.Get();
    if (line) line->SetPositionCount(int(points.size()));
    for (size_t k = 0; k < points.size(); ++k) {
        if (line) line->SetPosition(int(k), points[k].position);
        // The ends are written back too, so an end object moves along when a collider or the floor
        // has shifted its particle.
        if (Object* shown = points[k].renderer.Get()) shown->GetTransform().SetPosition(points[k].position);
    }
}

void Rope::Collide(RopePoint& point) {
    // The search reaches twice the collision radius, but only particles closer than one radius are
    // pushed below.
    int found = Physics3D::Instance().OverlapSphere(point.position, 2 * collisionR,
                                                    CollisionMask(GetObject().Layer()), hits, false);
    for (int h = 0; h < found; ++h) {
        const Collider3D& collider = *hits[size_t(h)];
        Vec3 closest = collider.ClosestPoint(point.position);
        Vec3 away = point.position - closest;
        float s = away.SqrLength();
        if (s < kEpsilon) {
            // Inside: out toward where the step began.
            closest = collider.ClosestPoint(point.prevPosition);
            away = point.prevPosition - closest;
            if (away.SqrLength() < kEpsilon) continue;
            // Half the radius passes the range check below, whatever the real distance of the
            // previous position; the push uses the real length.
            s = (collisionR / 2) * (collisionR / 2);
        }
        if (kEpsilon < s && s < collisionR * collisionR)
            point.position = closest + away * (collisionR / Length(away));
    }
}

void Rope::Update() {
    // Tints once, on the first update, and includes the copies made by Build because they sit
    // under this object. A later change of color has no effect here.
    if (_colorApplied) return;
    _colorApplied = true;
    TintRenderersUnder(GetObject(), color);
}

} // namespace rb
