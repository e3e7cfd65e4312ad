/*
 * Drives one Box2D world from scene components and carries the results back. Enabled colliders,
 * bodies and joints register here and get a state record with their index in the world's lists. A
 * sync pass brings transform, shape and layer changes into Box2D, bodies first, then colliders,
 * then joints, and uses versions and dirty flags to skip what has not changed. Simulate syncs,
 * applies move targets and frozen axes, steps, writes poses back, and delivers contact events
 * last, when handlers may alter the scene. Queries need just the sync.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/detail/Physics2DWorld.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace rb {

using detail::ColliderState;
using detail::ContactPair;
using detail::ContactPhase;

namespace {

// 64 world units * 1/32 = 2 m. Angles convert separately: degrees are divided by kDegrees to get
// radians.
constexpr float kToMeters = 1.0f / Physics2D::kUnitsPerMeter;
constexpr float kDegrees = 57.29577951308232f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Host-frame shape maps of child colliders are recomputed from transforms every sync; below
// these differences the fixtures are kept.
constexpr float kShapeScaleTolerance = 1e-4f;
constexpr float kShapeOffsetTolerance = 1e-3f;

b2Vec2 ToB2(Vec2 p) { return {p.x * kToMeters, p.y * kToMeters}; }

// A child's map is recomputed through rotated matrices, so rounding shifts it a little as the host
// turns; an exact comparison would rebuild fixtures for that alone. A NaN entry fails its test and
// counts as a change.
bool NearlySame(const detail::Affine2D& x, const detail::Affine2D& y) {
    return std::abs(x.a - y.a) < kShapeScaleTolerance && std::abs(x.b - y.b) < kShapeScaleTolerance &&
           std::abs(x.c - y.c) < kShapeScaleTolerance && std::abs(x.d - y.d) < kShapeScaleTolerance &&
           std::abs(x.tx - y.tx) < kShapeOffsetTolerance && std::abs(x.ty - y.ty) < kShapeOffsetTolerance;
}

// Takes the full position and rotation but no scale, so scaling alone does not read as a move.
detail::SeenPose SeenPoseOf(const Transform& t) { return {t.Position(), t.Rotation()}; }

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

// A convex polygon Box2D accepts: points welded at Box2D's own distance, a strictly convex hull
// of 3..8 points with a real area. Anything else would trip an assertion inside Set.
bool MakeBox2DPolygon(std::vector<b2Vec2> points, b2PolygonShape& shape) {
    // 4 * weld * weld equals b2_linearSlop squared, so a point closer than one slop to a kept
    // point is dropped.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> unique;
    for (const b2Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        bool near = std::any_of(unique.begin(), unique.end(),
                                [&](const b2Vec2& q) { return b2DistanceSquared(p, q) < 4 * weld * weld; });
        if (!near) unique.push_back(p);
    }
    if (unique.size() < 3) return false;
    std::sort(unique.begin(), unique.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); };
    // Monotone chain over the sorted points: the first loop builds the lower side left to right,
    // the second comes back along the upper side. The unit square sorts to (0,0), (0,1), (1,0),
    // (1,1) and comes out counterclockwise as (0,0), (1,0), (1,1), (0,1). A concave outline turns
    // into its hull.
    std::vector<b2Vec2> hull(2 * unique.size());
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        // A cross product of 0 or less means a right turn or a straight run, so points in the
        // middle of a straight side go too.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0)
            --k;
        hull[k++] = unique[i];
    }
    // The last point already ends the lower side, so this starts one before it. The bound lower
    // stops the loop from popping points of the finished lower side.
    for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0)
            --k;
        hull[k++] = unique[i];
    }
    // The second loop ends on the starting point again, so the last entry is cut. Input on one
    // line leaves two points here and is refused below. The corner limit applies to the hull, so a
    // longer outline can still pass.
    hull.resize(k - 1);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return false;
    float area = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        // The sum is twice the area, halved in the test below, and positive because the hull runs
        // counterclockwise.
        area += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
        if (b2DistanceSquared(hull[i], hull[(i + 1) % hull.size()]) < 4 * weld * weld) return false;
    }
    if (area * 0.5f < 1e-5f) return false;
    shape.Set(hull.data(), static_cast<int32>(hull.size()));
    return true;
}

} // namespace

namespace detail {

// The index takes the upper 32 bits and the generation the lower: index 3, generation 7 gives
// 0x300000007. Box2D objects carry this instead of a pointer, so a lookup goes through the slot
// table and can come back null.
uintptr_t PackSlot(SlotId id) { return (static_cast<uintptr_t>(id.index) << 32) | id.generation; }

static Component* ComponentOfSlot(uintptr_t packed) {
    // Zero is Box2D's default user data, so an object made without a tag has no component.
    if (packed == 0) return nullptr;
    return ComponentSlots().Get(
        {static_cast<uint32_t>(packed >> 32), static_cast<uint32_t>(packed & 0xFFFFFFFFu)});
}

Collider2D* ColliderOf(const b2Fixture* fixture) {
    // Box2D 2.4 has no const accessor for the user data.
    return static_cast<Collider2D*>(ComponentOfSlot(const_cast<b2Fixture*>(fixture)->GetUserData().pointer));
}

// The cast is unchecked: the value must have been packed from a joint's slot.
Joint2D* JointOf(uintptr_t packed) { return static_cast<Joint2D*>(ComponentOfSlot(packed)); }

Vec2 PlanarPosition(const Transform& transform) {
    Vec3 p = transform.Position();
    return {p.x, p.y};
}

// The direction of the right axis in the plane, from -180 to 180 degrees: a right axis of (0, 1)
// gives 90.
float PlanarAngle(const Transform& transform) {
    Vec3 right = transform.Right();
    return std::atan2(right.y, right.x) * kDegrees;
}

// The default b2BodyDef makes ground a static body at the origin. Gravity stays zero until the
// Physics2D constructor sets it.
Physics2DWorld::Physics2DWorld() : world(std::make_unique<b2World>(b2Vec2(0, 0))) {
    b2BodyDef def;
    ground = world->CreateBody(&def);
    std::fill(std::begin(collisionMasks), std::end(collisionMasks), 0xFFFFFFFFu);
}

Physics2DWorld::~Physics2DWorld() = default;

} // namespace detail

namespace {

// Separate from Instance() so that the reset handler can empty the slot without creating an
// instance first.
std::unique_ptr<Physics2D>& InstanceSlot() {
    static std::unique_ptr<Physics2D> instance;
    return instance;
}

// Layers are 32 wide, more than Box2D's 16 filter bits, so the matrix is applied here.
class LayerContactFilter : public b2ContactFilter {
public:
    explicit LayerContactFilter(const detail::Physics2DWorld& w) : w(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = detail::ColliderOf(a);
        const Collider2D* cb = detail::ColliderOf(b);
        // A fixture whose collider is gone or has no record gets no contact.
        if (!ca || !cb || !ca->PhysicsState() || !cb->PhysicsState()) return false;
        return detail::LayersCollide(w, *ca, *cb);
    }

private:
    const detail::Physics2DWorld& w;
};

// Has to run before the host body is destroyed, because Box2D frees a body's fixtures with it and
// the list would keep dangling pointers. The raised shapeDirty makes the next SyncShape build the
// fixtures again.
void DestroyFixtures(ColliderState& state) {
    for (b2Fixture* f : state.fixtures)
        f->GetBody()->DestroyFixture(f);
    state.fixtures.clear();
    state.shapeDirty = true;
}

} // namespace

Physics2D& Physics2D::Instance() {
    // The flag outlives the instance, so one made after a reset does not add a second handler.
    static bool resetHandlerAdded = false;
    if (!resetHandlerAdded) {
        resetHandlerAdded = true;
        Engine::AddResetHandler([] { InstanceSlot().reset(); });
    }
    auto& slot = InstanceSlot();
    if (!slot) slot.reset(new Physics2D());
    return *slot;
}

Physics2D::Physics2D() : world(std::make_unique<detail::Physics2DWorld>()) {
    world->contactFilter = std::make_unique<LayerContactFilter>(*world);
    world->world->SetContactFilter(world->contactFilter.get());
    world->contactListener = detail::MakePairListener(*world);
    world->world->SetContactListener(world->contactListener.get());
    // -9.81 * 32 = -313.92 units/s^2, which SetGravity scales back to -9.81 m/s^2 for Box2D.
    SetGravity({0, -9.81f * kUnitsPerMeter});
    // Bodies launched together (a cannon's shots) pass through each other but hit everything else.
    IgnoreLayerCollision(Layers::NoSelfCollision, Layers::NoSelfCollision);
    // The hook goes with the engine on reset, and this instance with it.
    Engine::Instance().AddHook(FramePhase::PhysicsStep, [this] { Simulate(Time::FixedDeltaTime()); });
}

Physics2D::~Physics2D() = default;

Vec2 Physics2D::Gravity() const {
    b2Vec2 g = world->world->GetGravity();
    return {g.x * kUnitsPerMeter, g.y * kUnitsPerMeter};
}

void Physics2D::SetGravity(Vec2 gravity) { world->world->SetGravity(ToB2(gravity)); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Warning("physics2d: IgnoreLayerCollision({}, {}): layers are 0..31", layerA, layerB);
        return;
    }
    // Both rows are written to keep the matrix symmetric: ignoring 3 and 5 takes Mask(5) out of
    // masks[3] and Mask(3) out of masks[5].
    unsigned* masks = world->collisionMasks;
    if (ignore) {
        masks[layerA] &= ~Layers::Mask(layerB);
        masks[layerB] &= ~Layers::Mask(layerA);
    } else {
        masks[layerA] |= Layers::Mask(layerB);
        masks[layerB] |= Layers::Mask(layerA);
    }
    // Existing contacts keep their old verdict until their fixtures are refiltered. The flag makes
    // the next sync do that and keeps IsInSync false until then.
    world->filtersDirty = true;
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // A layer out of range reads as not ignored here, while LayerCollisionMask gives 0 for it,
    // touching nothing. One row is enough for the answer because the matrix is symmetric.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (world->collisionMasks[layerA] & Layers::Mask(layerB)) == 0;
}

unsigned Physics2D::LayerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? world->collisionMasks[layer] : 0;
}

// --- Registration -------------------------------------------------------------------------

void Physics2D::AddCollider(Collider2D& collider) {
    collider.state = std::make_unique<ColliderState>();
    collider.state->index = world->colliders.size();
    // An index changes when another collider leaves, a serial does not, so contact pairs are keyed
    // by serial. No Box2D object is made yet; SyncShape does that.
    collider.state->serial = world->nextSerial++;
    world->colliders.emplace_back(&collider);
    world->changed = true;
}

void Physics2D::RemoveCollider(Collider2D& collider) {
    ColliderState& state = *collider.state;
    // Its pairs end now; the survivors hear of it at the next dispatch.
    for (auto it = world->pairs.begin(); it != world->pairs.end();) {
        if (it->first.first == state.serial || it->first.second == state.serial) {
            // A pair still marked isNew ends without an exit. The exit takes a copy of the pair,
            // since the entry is erased next, and it++ moves on before the erase invalidates the
            // iterator.
            if (!it->second.isNew)
                world->pendingExits.push_back({ContactPhase::Exit, ContactPair(it->second)});
            detail::ErasePair(*world, it++);
        } else {
            ++it;
        }
    }
    DestroyFixtures(state);
    if (state.ownBody) world->world->DestroyBody(state.ownBody);
    auto& list = world->colliders;
    // The last entry fills the gap and learns its new index: removing A from A, B, C leaves C, B,
    // and C's index becomes 0. When this collider is itself the last, no index needs changing.
    list[state.index] = list.back();
    if (Collider2D* moved = list[state.index].Get(); moved && moved != &collider)
        moved->state->index = state.index;
    list.pop_back();
    collider.state.reset();
}

void Physics2D::AddBody(Rigidbody2D& body) {
    body.state = std::make_unique<detail::BodyState>();
    detail::BodyState& state = *body.state;
    state.index = world->bodies.size();
    world->bodies.emplace_back(&body);
    // bodySteps runs parallel to bodies: the same index must mean the same body in both.
    world->bodySteps.emplace_back();
    const Transform& t = body.GetTransform();
    b2BodyDef def;
    def.type = ToB2(body.bodyType);
    def.position = ToB2(detail::PlanarPosition(t));
    def.angle = detail::PlanarAngle(t) / kDegrees;
    def.linearVelocity = ToB2(body.velocity);
    def.angularVelocity = body.angularVelocity / kDegrees;
    def.linearDamping = body.drag;
    def.angularDamping = body.angularDrag;
    def.gravityScale = body.gravityScale;
    def.fixedRotation = (body.constraints & RigidbodyConstraints2D::FreezeRotation) != 0;
    def.allowSleep = body.sleepingAllowed;
    def.enabled = body.simulated;
    state.body = world->world->CreateBody(&def);
    world->bodySteps.back().body = state.body;
    // The Box2D body is made at this pose, so recording it keeps the first SyncBody from
    // teleporting.
    state.seen = SeenPoseOf(t);
    // In metres. AfterStep puts frozen axes back to this point.
    state.frozenPosition = {def.position.x, def.position.y};
    // Colliders on or below this object may now belong to this body, so the next sync looks up
    // every collider's host again.
    world->hostsDirty = true;
    world->changed = true;
}

void Physics2D::RemoveBody(Rigidbody2D& body) {
    detail::BodyState& state = *body.state;
    // Box2D would free the joints and fixtures silently; let their components know first.
    for (b2JointEdge* edge = state.body->GetJointList(); edge;) {
        // The edge is part of the joint and is freed with it, so the next one is read first.
        b2JointEdge* next = edge->next;
        if (Joint2D* joint = detail::JointOf(edge->joint->GetUserData().pointer)) {
            detail::DestroyJoint(*world, *joint);
        } else {
            world->world->DestroyJoint(edge->joint);
        }
        edge = next;
    }
    for (b2Fixture* f = state.body->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        if (Collider2D* c = detail::ColliderOf(f); c && c->state) {
            DestroyFixtures(*c->state);
            c->state->host = nullptr;
            c->state->rigidbody.Reset();
        }
        f = next;
    }
    world->world->DestroyBody(state.body);
    auto& list = world->bodies;
    list[state.index] = list.back();
    if (Rigidbody2D* moved = list[state.index].Get(); moved && moved != &body)
        moved->state->index = state.index;
    list.pop_back();
    // The same move as in bodies, to keep the two lists parallel. The index comes from the record,
    // so the record is reset after this.
    world->bodySteps[state.index] = world->bodySteps.back();
    world->bodySteps.pop_back();
    body.state.reset();
    world->hostsDirty = true;
}

void Physics2D::AddJoint(Joint2D& joint) {
    // Just the record. The Box2D joint waits for SyncTransforms, which reaches joints after the
    // bodies have been synced.
    joint.state = std::make_unique<detail::JointState>();
    joint.state->index = world->joints.size();
    world->joints.emplace_back(&joint);
}

void Physics2D::RemoveJoint(Joint2D& joint) {
    detail::DestroyJoint(*world, joint);
    auto& list = world->joints;
    list[joint.state->index] = list.back();
    if (Joint2D* moved = list[joint.state->index].Get(); moved && moved != &joint)
        moved->state->index = joint.state->index;
    list.pop_back();
    joint.state.reset();
}

// --- Sync ---------------------------------------------------------------------------------

namespace {

// Null for a disabled or unregistered body, which sends its colliders to a body of their own.
b2Body* BodyOf(const Rigidbody2D* body) {
    return body && body->IsActiveAndEnabled() && body->PhysicsState() ? body->PhysicsState()->body : nullptr;
}

// The map from collider-local units into its host body's frame (world units): the scale alone
// when the collider sits on the host's object, else through both transforms.
detail::Affine2D ShapeToHost(const Collider2D& collider, const Object* hostObject) {
    const Transform& t = collider.GetTransform();
    detail::Affine2D m;
    // The host body already carries this object's position and rotation, so just the scale is left
    // for the shape.
    if (hostObject == &collider.GetObject()) {
        Vec3 s = t.LossyScale();
        m.a = s.x;
        m.d = s.y;
        return m;
    }
    Mat4 world = t.LocalToWorldMatrix();
    Vec2 hostPos = detail::PlanarPosition(hostObject->GetTransform());
    // Undoes the host's turn and offset. With the host at (100, 0) turned 90 degrees and the
    // child's origin at (100, 50), the difference (0, 50) turned by -90 gives (50, 0): 50 units
    // along the host's right axis. The host's scale stays in the map because a Box2D body has
    // none.
    float angle = -detail::PlanarAngle(hostObject->GetTransform()) / kDegrees;
    float cs = std::cos(angle), sn = std::sin(angle);
    auto rotate = [&](float x, float y) { return Vec2{cs * x - sn * y, sn * x + cs * y}; };
    Vec2 col0 = rotate(world.At(0, 0), world.At(1, 0));
    Vec2 col1 = rotate(world.At(0, 1), world.At(1, 1));
    Vec2 trans = rotate(world.At(0, 3) - hostPos.x, world.At(1, 3) - hostPos.y);
    m.a = col0.x, m.b = col0.y, m.c = col1.x, m.d = col1.y, m.tx = trans.x, m.ty = trans.y;
    return m;
}

} // namespace

namespace {

// Appends to state.fixtures on state.host, so the host must be set and the old fixtures gone;
// SyncShape sees to both before the call.
void BuildFixtures(const Collider2D& collider, ColliderState& state) {
    ColliderShapes2D shapes;
    collider.BuildShapes(shapes);
    const detail::Affine2D& m = state.shapeToHost;
    auto toHost = [&](Vec2 p) { return ToB2(m.Apply(p)); };
    b2FixtureDef def;
    def.friction = collider.Friction();
    def.restitution = collider.Bounciness();
    def.isSensor = collider.IsTrigger();
    def.density = 1;
    def.userData.pointer = detail::PackSlot(collider.GetSlotId());
    int dropped = 0;
    for (const std::vector<Vec2>& polygon : shapes.polygons) {
        std::vector<b2Vec2> points;
        for (Vec2 p : polygon)
            points.push_back(toHost(p));
        b2PolygonShape shape;
        if (!MakeBox2DPolygon(std::move(points), shape)) {
            ++dropped;
            continue;
        }
        def.shape = &shape;
        state.fixtures.push_back(state.host->CreateFixture(&def));
    }
    // A Box2D circle cannot become an ellipse, so the larger of the two axis scales applies:
    // radius 16 at scale (2, 3) becomes 48 units, or 1.5 m.
    const float scale = std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
    for (const ColliderShapes2D::Circle& circle : shapes.circles) {
        b2CircleShape shape;
        shape.m_p = toHost(circle.center);
        shape.m_radius = circle.radius * scale * kToMeters;
        // Negating >= instead of writing < also turns away a NaN radius.
        if (!(shape.m_radius >= 0.5f * b2_linearSlop) || !std::isfinite(shape.m_p.x) ||
            !std::isfinite(shape.m_p.y)) {
            ++dropped;
            continue;
        }
        def.shape = &shape;
        state.fixtures.push_back(state.host->CreateFixture(&def));
    }
    for (const std::vector<Vec2>& line : shapes.polylines) {
        // Each segment becomes its own two-sided edge, so 5 points give up to 4 fixtures. A
        // segment no longer than the slop is skipped without counting as dropped.
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            b2Vec2 a = toHost(line[i]), b = toHost(line[i + 1]);
            if (!(b2DistanceSquared(a, b) > b2_linearSlop * b2_linearSlop)) continue; // also drops NaN
            b2EdgeShape shape;
            shape.SetTwoSided(a, b);
            def.shape = &shape;
            state.fixtures.push_back(state.host->CreateFixture(&def));
        }
    }
    if (dropped > 0)
        Log::Warning("physics2d: {} on {}: {} shape(s) too small or degenerate were left out",
                     collider.TypeName(), collider.GetObject().Path(), dropped);
    // Cleared even when shapes were dropped, so a degenerate shape is tried and reported again
    // only when the fixtures are next rebuilt, not on every sync.
    state.shapeDirty = false;
    // Box2D recomputes a body's mass from density as fixtures are added; this brings the
    // component's own mass back.
    if (Rigidbody2D* body = state.rigidbody.Get()) body->SetMass(body->Mass());
}

} // namespace

void Physics2D::SyncBody(Rigidbody2D& body) {
    const Transform& t = body.GetObject().GetTransform();
    const uint64_t version = t.WorldVersion();
    // The version is the cheap test and the pose decides: a new version with the same position and
    // rotation does not teleport the body.
    if (version == body.state->seenVersion) return;
    if (SeenPoseOf(t) != body.state->seen) body.TeleportToTransform();
    body.state->seenVersion = version;
}

void Physics2D::SyncShape(const Collider2D& collider, bool resolveHost) {
    detail::Physics2DWorld& w = *world;
    ColliderState& state = *collider.state;
    const Object& object = collider.GetObject();
    const uint64_t version = object.GetTransform().WorldVersion();
    const int layer = object.Layer();
    if (!resolveHost && state.host && !state.shapeDirty && !w.filtersDirty && version == state.seenVersion &&
        layer == state.layer)
        return;
    // Without resolveHost a collider keeps the host it has, which is why reparenting alone does
    // not change it.
    if (resolveHost || !state.host) {
        Rigidbody2D* body = collider.GetObject().GetComponentInParent<Rigidbody2D>();
        b2Body* host = BodyOf(body);
        if (!host) body = nullptr;
        // Null while the collider uses its own body, so it matches a null host and staying without
        // a rigidbody changes nothing. A mismatch means a switch from own body to rigidbody, back
        // again, or between two rigidbodies.
        b2Body* currentBodyHost = state.ownBody ? nullptr : state.host;
        if (!state.host || host != currentBodyHost) {
            DestroyFixtures(state);
            if (host && state.ownBody) {
                w.world->DestroyBody(state.ownBody);
                state.ownBody = nullptr;
            }
            if (!host && !state.ownBody) {
                // b2BodyDef defaults to a static body, so a collider without a rigidbody is
                // immovable to the solver.
                b2BodyDef def;
                def.position = ToB2(detail::PlanarPosition(collider.GetTransform()));
                def.angle = detail::PlanarAngle(collider.GetTransform()) / kDegrees;
                state.ownBody = w.world->CreateBody(&def);
                state.seen = SeenPoseOf(collider.GetTransform());
            }
            state.host = host ? host : state.ownBody;
            state.rigidbody = body;
        }
    }
    // An own body follows the collider's transform here; a rigidbody's pose is SyncBody's task.
    // The map for an own body holds just the scale, so moving it keeps the fixtures.
    if (state.ownBody && SeenPoseOf(collider.GetTransform()) != state.seen) {
        const Transform& t = collider.GetTransform();
        state.ownBody->SetTransform(ToB2(detail::PlanarPosition(t)), detail::PlanarAngle(t) / kDegrees);
        state.seen = SeenPoseOf(t);
    }
    const Object* hostObject = state.ownBody ? &collider.GetObject() : &state.rigidbody.Get()->GetObject();
    detail::Affine2D shapeToHost = ShapeToHost(collider, hostObject);
    // The comparison is with the map the fixtures were built from, not the one from the last sync,
    // so slow drift adds up until it passes the tolerance and triggers a rebuild.
    if (state.shapeDirty || !NearlySame(shapeToHost, state.shapeToHost)) {
        DestroyFixtures(state);
        state.shapeToHost = shapeToHost;
        state.layer = layer;
        BuildFixtures(collider, state);
    } else if (layer != state.layer || w.filtersDirty) {
        // New fixtures are filtered as they form contacts, but kept ones may hold contacts judged
        // by the old layer or matrix. Refilter has Box2D judge those again.
        state.layer = layer;
        for (b2Fixture* f : state.fixtures)
            f->Refilter();
    }
    state.seenVersion = version;
}

bool Physics2D::IsInSync() const {
    const detail::Physics2DWorld& w = *world;
    // LatestVersion covers all transforms at once, so one moved object anywhere is enough for a
    // new sync. The frame count forces at least one per frame in which something asks.
    return !w.changed && !w.hostsDirty && !w.filtersDirty && w.syncedVersion == Transform::LatestVersion() &&
           w.syncedFrame == Time::FrameCount();
}

void Physics2D::MarkSynced() {
    world->changed = false;
    world->syncedVersion = Transform::LatestVersion();
    world->syncedFrame = Time::FrameCount();
}

void Physics2D::SyncCollider(const Collider2D& collider) {
    if (!collider.state) return;
    // Pending hosts or filters concern more than one collider, and a stopped collider has to be
    // removed, so these cases take the full pass.
    if (world->hostsDirty || world->filtersDirty || !collider.IsActiveAndEnabled()) return SyncTransforms();
    if (IsInSync()) return;
    if (Rigidbody2D* body = collider.state->rigidbody.Get(); body && body->state) SyncBody(*body);
    // MarkSynced is not called, because other bodies and colliders may still be behind.
    SyncShape(collider, false);
}

void Physics2D::SyncForQuery() {
    if (!IsInSync()) SyncTransforms();
}

void Physics2D::SyncTransforms() {
    detail::Physics2DWorld& w = *world;
    // Components that stopped (destroyed this frame, before their OnDisable runs) leave now, in
    // the same pass that syncs the rest. A removal moves the last entry into the freed slot, so
    // the index stays for it.
    for (size_t i = 0; i < w.bodies.size();) {
        Rigidbody2D& body = *w.bodies[i].Get();
        if (!body.IsActiveAndEnabled()) {
            // This raises hostsDirty, so the collider loop below finds new hosts in the same pass.
            // Bodies therefore have to go first.
            RemoveBody(body);
            continue;
        }
        SyncBody(body);
        const detail::BodyState& state = *body.state;
        // Worked out here and read by Simulate right after its sync, so a target set since the
        // last step is still noticed.
        w.bodySteps[i].hasStepWork =
            state.hasMoveTarget || state.hasRotationTarget || body.Constraints() != 0;
        ++i;
    }
    w.staticTriggers.clear();
    for (size_t i = 0; i < w.colliders.size();) {
        Collider2D& collider = *w.colliders[i].Get();
        if (!collider.IsActiveAndEnabled()) {
            RemoveCollider(collider);
            continue;
        }
        SyncShape(collider, w.hostsDirty);
        detail::NoteForContacts(w, collider);
        ++i;
    }
    // Lowered only after the loop, because SyncShape needs both flags for each collider.
    w.hostsDirty = false;
    w.filtersDirty = false;

    // Joints come last, when stopped bodies have left and the remaining ones stand at their synced
    // poses.
    for (const auto& h : w.joints)
        if (Joint2D* joint = h.Get(); joint && joint->state->dirty) CreateJoint(*joint);
    MarkSynced();
}

// --- Step ---------------------------------------------------------------------------------

namespace {

void BeforeStep(Rigidbody2D& body, float dt) {
    detail::BodyState& state = *body.PhysicsState();
    b2Body* b = state.body;
    if (!b->IsEnabled()) return;
    if (state.hasMoveTarget || state.hasRotationTarget) b->SetAwake(true);
    if (state.hasMoveTarget) {
        // The speed that closes the gap in one step: from 1 m to a target of 64 units (2 m) with
        // dt 0.02 is 50 m/s. Box2D caps movement at 2 m per step, so a longer way is not covered
        // in one.
        b->SetLinearVelocity(1.0f / dt * (ToB2(state.moveTarget) - b->GetPosition()));
    }
    if (state.hasRotationTarget) {
        // remainder picks the shorter turn: from 350 to 10 degrees the difference of -340 becomes
        // +20.
        float delta = std::remainder(state.rotationTarget / kDegrees - b->GetAngle(), 2 * b2_pi);
        b->SetAngularVelocity(delta / dt);
    }
    // Freezing comes after the targets so that it wins where both act on the same axis.
    const int frozen = body.Constraints();
    // Box2D's fixed rotation still integrates an angular velocity set after it.
    if (frozen & RigidbodyConstraints2D::FreezeRotation) b->SetAngularVelocity(0);
    if (frozen & RigidbodyConstraints2D::FreezePosition) {
        b2Vec2 v = b->GetLinearVelocity();
        if (frozen & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
        if (frozen & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
        b->SetLinearVelocity(v);
    }
}

void AfterStep(Rigidbody2D& body) {
    detail::BodyState& state = *body.PhysicsState();
    b2Body* b = state.body;
    // The velocity served to reach the target in this step; left in place it would carry the body
    // past it. The targets are cleared as well, so each lasts for one step.
    if (state.hasMoveTarget) b->SetLinearVelocity({0, 0});
    if (state.hasRotationTarget) b->SetAngularVelocity(0);
    state.hasMoveTarget = state.hasRotationTarget = false;
    const int frozen = body.Constraints();
    if (frozen & RigidbodyConstraints2D::FreezePosition) {
        b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        // Zero velocity before the step is not enough, since contacts and joints can still push
        // the body during it. The axis returns to its stored point.
        if (frozen & RigidbodyConstraints2D::FreezePositionX) p.x = state.frozenPosition.x, v.x = 0;
        if (frozen & RigidbodyConstraints2D::FreezePositionY) p.y = state.frozenPosition.y, v.y = 0;
        if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
    }
    // Nothing to write back for a body that is static, asleep or disabled.
    if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) return;
    Transform& t = body.GetTransform();
    const b2Vec2 p = b->GetPosition();
    const Vec3 old = t.Position();
    // Box2D knows x, y and one angle; depth and the other two angles keep the transform's values.
    t.SetPosition({p.x * Physics2D::kUnitsPerMeter, p.y * Physics2D::kUnitsPerMeter, old.z});
    Vec3 euler = t.EulerAngles();
    t.SetEulerAngles({euler.x, euler.y, b->GetAngle() * kDegrees});
    // Read back from the transform, so rounding in the conversion is included. Without this record
    // the next SyncBody would take the write-back for a move from outside and teleport the body.
    state.seen = SeenPoseOf(t);
    state.seenVersion = t.WorldVersion();
}

} // namespace

void Physics2D::Simulate(float dt) {
    // Refuses zero, negative and NaN; BeforeStep divides by dt.
    if (!(dt > 0)) return;
    SyncTransforms();
    detail::Physics2DWorld& w = *world;
    // Only bodies with targets or frozen axes need work around the step, and only awake ones a
    // write-back; the rest are passed over without touching their components.
    for (size_t i = 0; i < w.bodies.size(); ++i)
        if (w.bodySteps[i].hasStepWork) BeforeStep(*w.bodies[i].Get(), dt);
    w.world->Step(dt, kVelocityIterations, kPositionIterations);
    for (size_t i = 0; i < w.bodies.size(); ++i) {
        const b2Body* b = w.bodySteps[i].body;
        const bool moving = b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody;
        // Bodies with step work go through AfterStep even when asleep, so that their targets are
        // cleared and their frozen axes restored.
        if (w.bodySteps[i].hasStepWork || moving) AfterStep(*w.bodies[i].Get());
    }

    // Everything is collected before any handler runs, so handlers do not alter the pairs while
    // they are being read.
    w.events.clear();
    detail::CollectPairs(w, w.events);
    w.exits.clear();
    // Exits from colliders removed earlier go out before this step's events. Swapping leaves
    // pendingExits empty for handlers to add to while w.exits is being walked, and both buffers
    // keep their memory.
    w.exits.swap(w.pendingExits);
    detail::DeliverAll(w.exits);
    detail::DeliverAll(w.events);
    // Colliders disabled or deactivated by the handlers above: their exits come in this round.
    while (!w.pendingExits.empty()) {
        // Each round can cause further removals, so this repeats until a delivery adds no new
        // exits.
        w.exits.clear();
        w.exits.swap(w.pendingExits);
        detail::DeliverAll(w.exits);
    }
}

} // namespace rb
