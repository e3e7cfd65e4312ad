/*
 * Mirrors the scene's enabled colliders, bodies and joints in a Bullet world, steps it and answers
 * ray and sphere queries. Components register on enable and get an id into an entry table; Bullet
 * objects are placed or rebuilt later, when a sync finds their settings or pose changed. Each step
 * applies move targets, syncs, simulates and writes the poses of awake dynamic bodies back to
 * their transforms. A sync must run colliders, then bodies, then joints, because each stage relies
 * on what the one before it left. Bullet holds raw pointers into the entries, so things leave the
 * world before they are freed.
 */
#include "engine/physics3d/Physics3D.h"

#include "engine/core/Engine.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Joint3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace rb {

namespace {

// The one live service: null until first use and again after an engine reset, which is why World's
// static helpers test it.
Physics3D* current = nullptr;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

// A scale component within 1e-6 of zero divides as 1, so a flattened object gives finite anchors
// instead of infinities.
Vec3 DivideByScale(const Vec3& v, const Vec3& scale) {
    auto safe = [](float s) { return std::abs(s) > 1e-6f ? s : 1.0f; };
    return {v.x / safe(scale.x), v.y / safe(scale.y), v.z / safe(scale.z)};
}

// Shapes thinner than this would turn Bullet's inner box dimensions negative.
constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;
// The share of a joint's position error corrected per step: a 0.1 drift is pulled back by about
// 0.08.
constexpr float kJointErp = 0.8f;

// Builds an unplaced shape around its own origin; the centre offset goes into the pose through
// ShapePose. The caller must keep the result alive while a compound or collision object points at
// it.
std::unique_ptr<btCollisionShape> MakeShape(const Collider3D::ScaledShape& s) {
    using Kind = Collider3D::ScaledShape::Kind;
    float radius = std::max(s.radius, kMinExtent);
    switch (s.kind) {
    case Kind::Box: {
        btVector3 half(std::max(s.halfExtents.x, kMinExtent), std::max(s.halfExtents.y, kMinExtent),
                       std::max(s.halfExtents.z, kMinExtent));
        // Half extents (1, 0.02, 1) end with a margin of 0.01, while a box of half extent 0.5
        // keeps the default 0.04.
        auto box = std::make_unique<btBoxShape>(half);
        // Bullet keeps the margin inside the box; a thin box needs a thinner one.
        box->setMargin(std::min(kDefaultMargin, half[half.minAxis()] * 0.5f));
        return box;
    }
    case Kind::Sphere:
        return std::make_unique<btSphereShape>(radius);
    case Kind::Capsule: {
        // Bullet's capsule height leaves out the caps: it is the distance between the sphere
        // centres, so halfSegment 0.5 becomes 1.
        float segment = 2 * s.halfSegment;
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, segment);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, segment);
        return std::make_unique<btCapsuleShape>(radius, segment);
    }
    }
    return nullptr;
}

// Bullet damps by (1 − d)^Δt per step; this gives the velocity ÷ (1 + drag·Δt) per step of the settings.
float DampingFor(float drag) {
    float dt = Time::FixedDeltaTime();
    if (drag <= 0 || dt <= 0) return 0;
    // Drag 1 at a step of 0.02 should keep 1 / 1.02 of the velocity. Raised to the power 50 that
    // is about 0.372, so the result is about 0.628, and Bullet's (1 - 0.628)^0.02 gives 1 / 1.02
    // again.
    return std::clamp(1 - std::pow(1 / (1 + drag * dt), 1 / dt), 0.0f, 1.0f);
}

// Twist axis as x, swing axis (made perpendicular) as y, their cross product as z.
btMatrix3x3 JointAxes(const Joint3D::AngularLimits& limits) {
    btVector3 x = ToBt(limits.twistAxis);
    // A zero twist axis cannot be normalized, so local x stands in for it.
    x = x.fuzzyZero() ? btVector3(1, 0, 0) : x.normalized();
    btVector3 y = ToBt(limits.swingAxis);
    y -= x * x.dot(y);
    // Nothing is left of y when the swing axis is zero or parallel to the twist axis; any
    // perpendicular direction then serves, and the frame stays valid.
    if (y.fuzzyZero()) {
        btVector3 z;
        btPlaneSpace1(x, y, z);
    }
    y.normalize();
    btVector3 z = x.cross(y);
    // The constructor takes rows, so listing the x parts first makes the three axes the matrix
    // columns, mapping joint space to body space.
    return {x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()};
}

// Owns entries under small integer ids that components keep. Each entry is its own allocation, so
// references to it survive growth of the table. A removed id is handed out again, last freed
// first, so a cached id is good only while something else shows that its entry has not been
// replaced.
template <class T> class EntryTable {
public:
    int Add(std::unique_ptr<T> entry) {
        if (freeIds.empty()) {
            entries.push_back(std::move(entry));
            return static_cast<int>(entries.size()) - 1;
        }
        int id = freeIds.back();
        freeIds.pop_back();
        entries[id] = std::move(entry);
        return id;
    }
    // The id must belong to a live entry: a second removal would put it on the free list twice,
    // and two later entries would share it.
    void Remove(int id) {
        entries[id].reset();
        freeIds.push_back(id);
    }
    T* Get(int id) const {
        // Ids outside the table, including the -1 of an unregistered component, and emptied slots
        // all give nullptr.
        return id >= 0 && id < static_cast<int>(entries.size()) ? entries[id].get() : nullptr;
    }
    template <class Fn> void ForEach(Fn fn) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i]) fn(static_cast<int>(i), *entries[i]);
    }

private:
    std::vector<std::unique_ptr<T>> entries;
    std::vector<int> freeIds;
};

// One enabled collider. When attached it is in one of two states: a child of a body's compound,
// with body set, or its own static object, with lone set and body -1.
struct ColliderEntry {
    Handle<Collider3D> component;
    std::unique_ptr<btCollisionShape> shape;
    // The shape and trigger state the Bullet shape was made from; SyncCollider compares them with
    // the fields to detect a change.
    Collider3D::ScaledShape built;
    bool builtTrigger = false;
    bool attached = false;
    int body = -1;                           // the body whose compound holds the shape, if any
    std::unique_ptr<btCollisionObject> lone; // the shape's own object when it joins no body
    // The body it would join, as last worked out; good while the hierarchy (the transform's
    // version) and the set of bodies are unchanged and that body is still enabled.
    int owner = -1;
    // Both versions start at 0 while World's bodiesVersion starts at 1, so the first lookup cannot
    // take the cached owner.
    uint64_t ownerVersion = 0;
    uint64_t ownerBodiesVersion = 0;
    uint64_t poseVersion = 0; // the transform's WorldVersion when the lone object was last placed
};

// The settings whose change takes a body out of the world and puts it back; equality decides
// whether that is needed.
struct BodySettings {
    float mass = 1;
    bool kinematic = false;
    bool gravity = true;
    float drag = 0;
    float angularDrag = 0;
    bool operator==(const BodySettings&) const = default;
};

// One enabled Rigidbody with its Bullet body. The compound exists only while the body is in the
// world and is built from members in order, so a child index is also an index into members.
struct BodyEntry {
    Handle<Rigidbody> component;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<int> members;     // collider ids, in the compound's child order
    bool hasChildMembers = false; // some member sits on another object than the body's
    // What the body was last put into the world with, already clamped by SettingsOf.
    BodySettings applied;
    bool inWorld = false;
    // The transform's pose after the last write, to tell a script's move from our own.
    Vec3 lastPosition;
    Quat lastRotation;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vec3 movePosition;
    Quat moveRotation;
    bool movedByPhysics = false; // this step's pose came from MovePosition or MoveRotation
    // The transform's WorldVersion at the last sync or write-back, and the pose it gave.
    uint64_t seenVersion = 0;
    btTransform seenPose;
};

// Everything a constraint is built from. Any difference from the last build makes SyncJoint build
// it again from the bodies' present pose.
struct JointSettings {
    int body = -1;
    int connected = -1;
    bool hasConnected = false;
    Vec3 anchor;
    Vec3 connectedAnchor; // when not worked out automatically
    bool autoConfigure = true;
    Joint3D::AngularLimits limits;
    bool enableCollision = false;
    Vec3 scale;
    Vec3 connectedScale;
    bool operator==(const JointSettings&) const = default;
};

struct JointEntry {
    Handle<Joint3D> component;
    // The body on the joint's own object, kept like a collider's owner.
    int ownBody = -1;
    uint64_t ownBodiesVersion = 0;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    JointSettings built;
    // True once SyncJoint has dealt with the settings in built, even when they called for no
    // constraint.
    bool isBuilt = false;
};

} // namespace

// Bullet's world and the entries it points into. The tables are declared after dynamics and
// emptyShape, so they are destroyed first; the destructor must therefore empty the world
// beforehand.
struct Physics3D::World {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;
    EntryTable<ColliderEntry> colliders;
    EntryTable<BodyEntry> bodies;
    EntryTable<JointEntry> joints;
    uint64_t bodiesVersion = 1;  // grows when a body joins or leaves
    std::vector<int> candidates; // a sphere query's scratch

    World() { dynamics.setGravity(btVector3(0, -9.81f, 0)); }
    // Constraints refer to bodies, and compounds refer to collider shapes, so users go before what
    // they use. Without this, dynamics would be destroyed holding pointers to freed objects.
    ~World() {
        joints.ForEach([&](int, JointEntry& j) { RemoveConstraint(j); });
        bodies.ForEach([&](int, BodyEntry& b) { TakeOutOfWorld(b); });
        colliders.ForEach([&](int id, ColliderEntry& c) { Detach(id, c); });
    }

    // Reads the body as the last sync or step left it, without syncing; nullptr when there is no
    // service or no such body.
    static btRigidBody* LiveBody(int bodyId) {
        BodyEntry* entry = current ? current->world->bodies.Get(bodyId) : nullptr;
        return entry ? entry->body.get() : nullptr;
    }
    // For calls that push the body: settings and pose changed since the last sync apply first, so an
    // impulse right after a mass change uses the new mass.
    static btRigidBody* SyncedBody(int bodyId) {
        BodyEntry* entry = current ? current->world->bodies.Get(bodyId) : nullptr;
        if (!entry) return nullptr;
        current->world->SyncBody(*entry);
        return entry->body.get();
    }
    static BodyEntry* LiveEntry(int bodyId) { return current ? current->world->bodies.Get(bodyId) : nullptr; }

    // --- membership -------------------------------------------------------------------------------

    // A body destroyed this frame is no longer enabled but has not left yet.
    bool IsStillEnabled(int bodyId) const {
        // No body is still a good answer, because a body that could change it would raise
        // bodiesVersion on joining.
        if (bodyId < 0) return true;
        const BodyEntry* b = bodies.Get(bodyId);
        const Rigidbody* rb = b ? b->component.Get() : nullptr;
        return rb && rb->IsActiveAndEnabled();
    }

    // Finds the body a solid collider belongs to, walking up the parents only when the cached
    // answer may be stale.
    int OwnerBody(ColliderEntry& c, const Collider3D& collider) const {
        const uint64_t version = collider.GetTransform().WorldVersion();
        if (c.ownerVersion == version && c.ownerBodiesVersion == bodiesVersion && IsStillEnabled(c.owner))
            return c.owner;
        c.owner = -1;
        for (const Object* o = &collider.GetObject(); o; o = o->Parent())
            if (const Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled()) {
                // An enabled Rigidbody that has not registered yet gives -1 here; its AddBody
                // raises bodiesVersion, so the next call looks again.
                c.owner = rb->bodyId;
                break;
            }
        c.ownerVersion = version;
        c.ownerBodiesVersion = bodiesVersion;
        return c.owner;
    }

    // Out of the world with no shape: safe to rebuild its compound. The next sync puts it back.
    void TakeOutOfWorld(BodyEntry& b) {
        if (b.inWorld) dynamics.removeRigidBody(b.body.get());
        b.inWorld = false;
        // The body must not keep a pointer to the compound freed on the next line.
        b.body->setCollisionShape(&emptyShape);
        b.compound.reset();
    }

    // Takes the collider out of the world but keeps its shape, so Attach can reuse it. Calling it
    // on a detached collider does nothing.
    void Detach(int id, ColliderEntry& c) {
        if (!c.attached) return;
        if (c.lone) {
            dynamics.removeCollisionObject(c.lone.get());
            c.lone.reset();
        } else if (BodyEntry* b = bodies.Get(c.body)) {
            // Removing a member shifts the indices after it, so the compound goes too and is
            // rebuilt from the new list.
            TakeOutOfWorld(*b);
            std::erase(b->members, id);
        }
        c.body = -1;
        c.attached = false;
        c.poseVersion = 0;
    }

    // Where the shape sits in the world: its object's pose moved by the centre offset.
    static btTransform ShapePose(const Collider3D& collider, const Collider3D::ScaledShape& shape) {
        const Transform& t = collider.GetTransform();
        Quat rotation = t.Rotation();
        return Pose(t.Position() + rotation * shape.center, rotation);
    }

    // Joins the body, or stands alone when bodyId names none. A joined body stays out of the world
    // until SyncBody runs, so adding ten colliders in one sync rebuilds its compound once.
    void Attach(int id, ColliderEntry& c, int bodyId) {
        if (BodyEntry* b = bodies.Get(bodyId)) {
            TakeOutOfWorld(*b);
            b->members.push_back(id);
            c.body = bodyId;
        } else {
            c.lone = std::make_unique<btCollisionObject>();
            c.lone->setCollisionShape(c.shape.get());
            c.lone->setUserIndex(id);
            c.lone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                      (c.builtTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            c.lone->setWorldTransform(ShapePose(*c.component.Get(), c.built));
            // The mask leaves out the static group, so two lone colliders never form a pair with
            // each other.
            dynamics.addCollisionObject(c.lone.get(), btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        c.attached = true;
    }

    // Brings one collider in line with its component: an unchanged one at most has its lone object
    // moved, while a new shape, trigger state or owner detaches and attaches it.
    void SyncCollider(int id, ColliderEntry& c) {
        const Collider3D* collider = c.component.Get();
        Collider3D::ScaledShape shape = collider->Scaled(collider->GetTransform().LossyScale());
        bool trigger = collider->isTrigger;
        // A trigger asks for no owner, so it stands alone even below a Rigidbody.
        int owner = trigger ? -1 : OwnerBody(c, *collider);
        bool shapeChanged = !c.shape || !(shape == c.built) || trigger != c.builtTrigger;
        if (c.attached && !shapeChanged && owner == c.body) {
            const uint64_t version = collider->GetTransform().WorldVersion();
            // Only a lone object is placed here; members of a body are placed by SyncChildPoses,
            // relative to that body.
            if (c.lone && version != c.poseVersion) {
                btTransform pose = ShapePose(*collider, shape);
                if (!(pose == c.lone->getWorldTransform())) {
                    c.lone->setWorldTransform(pose);
                    // A query may follow with no step in between, and the broadphase would still
                    // hold the box of the old place.
                    dynamics.updateSingleAabb(c.lone.get());
                }
                c.poseVersion = version;
            }
            return;
        }
        // Must come before the shape is replaced, since the compound or lone object still points
        // at the old one.
        Detach(id, c);
        if (shapeChanged) {
            c.shape = MakeShape(shape);
            c.built = shape;
            c.builtTrigger = trigger;
        }
        Attach(id, c, owner);
    }

    // --- bodies -----------------------------------------------------------------------------------

    static BodySettings SettingsOf(const Rigidbody& rb) {
        // Clamping comes before the comparison, so drag -1 and drag 0 count as the same settings
        // and cause no rebuild.
        return {std::max(rb.mass, Rigidbody::kMinMass), rb.isKinematic, rb.useGravity,
                std::max(rb.drag, 0.0f), std::max(rb.angularDrag, 0.0f)};
    }

    // The shape's pose relative to the body: with no rotation, a body at x 5 and a shape at x 7
    // give a child at x 2.
    btTransform ChildPose(const btTransform& bodyPose, int colliderId) const {
        const ColliderEntry& c = *colliders.Get(colliderId);
        return bodyPose.inverseTimes(ShapePose(*c.component.Get(), c.built));
    }

    // Builds the compound from the members and adds the body with the given settings and pose. The
    // body must be out of the world, and its members must have their shapes already, which the
    // collider pass ensures.
    void PutIntoWorld(BodyEntry& b, const BodySettings& s, const btTransform& pose) {
        btRigidBody& body = *b.body;
        b.compound = std::make_unique<btCompoundShape>();
        b.hasChildMembers = false;
        for (int id : b.members) {
            b.compound->addChildShape(ChildPose(pose, id), colliders.Get(id)->shape.get());
            b.hasChildMembers |=
                &colliders.Get(id)->component.Get()->GetObject() != &b.component.Get()->GetObject();
        }
        body.setCollisionShape(b.members.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                                                 : b.compound.get());
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        // Setting a mass of zero marks the body static in Bullet, so the flags are written after
        // it, to leave it kinematic instead.
        if (s.kinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setActivationState(DISABLE_DEACTIVATION);
        } else {
            btVector3 inertia(s.mass / 6, s.mass / 6, s.mass / 6); // a unit cube's, for a body with no shape
            if (!b.members.empty()) b.compound->calculateLocalInertia(s.mass, inertia);
            body.setMassProps(s.mass, inertia);
            body.setCollisionFlags(flags);
            // Forced because Bullet's plain setter cannot leave DISABLE_DEACTIVATION, which a body
            // that was kinematic until now still has.
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
        body.updateInertiaTensor();
        body.setFlags(s.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setDamping(DampingFor(s.drag), DampingFor(s.angularDrag));
        body.setWorldTransform(pose);
        // Both poses start equal, so a kinematic body entering the world shows no movement from
        // some earlier place.
        body.setInterpolationWorldTransform(pose);
        // Bullet reads the shape, the static and kinematic flags and the gravity flag as the body
        // is added, to choose its collision group and gravity, so all of them are set above.
        dynamics.addRigidBody(&body);
        // Adding skips gravity for a flagged body but does not clear it, so one that fell before
        // would keep its old pull.
        if (!s.gravity) body.setGravity(btVector3(0, 0, 0));
        b.applied = s;
        b.inWorld = true;
    }

    // Brings one body in line with its component and transform. Depending on what changed it
    // refreshes child poses only, moves the body, or puts it into the world anew.
    void SyncBody(BodyEntry& b) {
        Rigidbody& rb = *b.component.Get();
        Transform& t = rb.GetTransform();
        BodySettings s = SettingsOf(rb);
        // Out of the world, the body fails the shortcut below and reaches PutIntoWorld with the
        // new settings.
        if (!(s == b.applied)) TakeOutOfWorld(b);
        const uint64_t version = t.WorldVersion();
        if (b.inWorld && version == b.seenVersion && !b.movedByPhysics) {
            SyncChildPoses(b, rb, b.seenPose); // the body has not moved; its children may have
            return;
        }
        Vec3 position = t.Position();
        Quat rotation = t.Rotation();
        btTransform pose = Pose(position, rotation);
        // For a dynamic body only a pose other than the one last written counts as a move, so
        // physics' own write-back is not fed in again with its rounding. A kinematic body gets no
        // write-back, so its transform always leads.
        bool moved = s.kinematic || !(position == b.lastPosition) || !(rotation == b.lastRotation);
        b.lastPosition = position;
        b.lastRotation = rotation;
        b.seenVersion = version;
        b.seenPose = pose;
        if (!b.inWorld) {
            PutIntoWorld(b, s, pose);
            return;
        }
        SyncChildPoses(b, rb, pose);
        if (moved && !(pose == b.body->getWorldTransform())) {
            b.body->setWorldTransform(pose);
            // A kinematic physics move keeps the previous pose as Bullet's interpolation pose, from which
            // it works out the velocity that pushes what the body meets. Any other move is a teleport.
            if (!(s.kinematic && b.movedByPhysics)) b.body->setInterpolationWorldTransform(pose);
            if (!s.kinematic) b.body->activate(true);
            // Keeps the broadphase box right for a query made before the next step.
            dynamics.updateSingleAabb(b.body.get());
        }
        b.movedByPhysics = false;
    }

    // Colliders on child objects keep up with their own transforms.
    void SyncChildPoses(BodyEntry& b, const Rigidbody& rb, const btTransform& pose) {
        if (!b.hasChildMembers) return;
        for (size_t i = 0; i < b.members.size(); ++i) {
            // A member on the body's own object keeps its offset as the body moves, and a changed
            // shape is attached anew, so only the others need a look.
            if (&colliders.Get(b.members[i])->component.Get()->GetObject() == &rb.GetObject()) continue;
            btTransform child = ChildPose(pose, b.members[i]);
            if (!(child == b.compound->getChildTransform(static_cast<int>(i))))
                b.compound->updateChildTransform(static_cast<int>(i), child);
        }
    }

    // Copies the simulated pose to the transform and records it as seen, so the next sync does not
    // take it for a script's move.
    void WriteBack(BodyEntry& b) {
        // A sleeping body has not moved; skipping it leaves its transform's version alone and lets
        // the next sync take the shortcut.
        if (!b.inWorld || b.applied.kinematic || !b.body->isActive()) return;
        Transform& t = b.component.Get()->GetTransform();
        const btTransform& pose = b.body->getWorldTransform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        // Read back rather than copied from Bullet, since the transform may return slightly
        // different numbers than it was given, and SyncBody compares exactly.
        b.lastPosition = t.Position();
        b.lastRotation = t.Rotation();
        b.seenVersion = t.WorldVersion();
        b.seenPose = Pose(b.lastPosition, b.lastRotation);
    }

    // --- joints -----------------------------------------------------------------------------------

    void RemoveConstraint(JointEntry& j) {
        if (j.constraint) dynamics.removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.isBuilt = false;
    }

    // Unlike a collider's owner this looks at the joint's own object only, so no transform version
    // is needed to keep the cached answer good.
    int OwnBody(JointEntry& j, const Joint3D& joint) const {
        if (j.ownBodiesVersion == bodiesVersion && IsStillEnabled(j.ownBody)) return j.ownBody;
        const Rigidbody* own = joint.GetComponent<Rigidbody>();
        j.ownBody = own && own->IsActiveAndEnabled() ? own->bodyId : -1;
        j.ownBodiesVersion = bodiesVersion;
        return j.ownBody;
    }

    JointSettings SettingsOf(JointEntry& j, const Joint3D& joint) const {
        JointSettings s;
        s.body = OwnBody(j, joint);
        const Rigidbody* other = joint.connectedBody.Get();
        // Kept apart from connected: with no body set the joint holds to the world, while a set
        // body that yields -1 makes it hold nothing.
        s.hasConnected = !joint.connectedBody.IsNull();
        s.connected = other && other->IsActiveAndEnabled() ? other->bodyId : -1;
        s.anchor = joint.anchor;
        s.autoConfigure = joint.autoConfigureConnectedAnchor;
        // Left at its default in automatic mode, because SyncJoint writes the component's
        // connectedAnchor itself and would otherwise see its own result as a change.
        if (!s.autoConfigure) s.connectedAnchor = joint.connectedAnchor;
        s.limits = joint.Limits();
        s.enableCollision = joint.enableCollision;
        s.scale = joint.GetTransform().LossyScale();
        s.connectedScale = other ? other->GetTransform().LossyScale() : Vec3::One();
        return s;
    }

    // Builds the constraint when the settings differ from the last build. It reads the Bullet
    // poses of both bodies, so they must have been synced first.
    void SyncJoint(JointEntry& j) {
        Joint3D& joint = *j.component.Get();
        JointSettings s = SettingsOf(j, joint);
        if (j.isBuilt && s == j.built) return;
        RemoveConstraint(j);
        // Recorded before the early return below, so a joint that can hold nothing is not tried
        // again until its settings change or one of its bodies leaves.
        j.built = s;
        j.isBuilt = true;
        // A connected body that is gone or switched off holds nothing.
        if (s.body < 0 || (s.hasConnected && s.connected < 0)) return;

        btRigidBody& bodyA = *bodies.Get(s.body)->body;
        btRigidBody& bodyB =
            s.hasConnected ? *bodies.Get(s.connected)->body : btTypedConstraint::getFixedBody();
        // Without a connected body the second frame is in world space, so connectedAnchor is a
        // world point.
        btTransform poseB = s.hasConnected ? bodyB.getWorldTransform() : btTransform::getIdentity();
        // The joint frame in body A's space. Bullet bodies carry no scale, so the anchor is scaled
        // here: anchor x 0.5 at scale 2 sits 1 unit out.
        btTransform frameA(JointAxes(s.limits), ToBt(Vec3::Scale(s.anchor, s.scale)));
        btTransform worldFrame = bodyA.getWorldTransform() * frameA;
        // The anchor's present world place is expressed in the other body's space and divided by
        // its scale; frameB multiplies that scale in again, so both frames start at the same
        // point.
        if (s.autoConfigure)
            joint.connectedAnchor =
                DivideByScale(FromBt(poseB.invXform(worldFrame.getOrigin())), s.connectedScale);
        // The bodies' present relative rotation is the joint's rest pose.
        btTransform frameB(poseB.getBasis().transpose() * worldFrame.getBasis(),
                           ToBt(Vec3::Scale(joint.connectedAnchor, s.connectedScale)));

        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(bodyA, bodyB, frameA, frameB, RO_XYZ);
        // Equal lower and upper limits lock the three linear axes, so the anchors stay together
        // and only rotation can be free.
        j.constraint->setLinearLowerLimit(btVector3(0, 0, 0));
        j.constraint->setLinearUpperLimit(btVector3(0, 0, 0));
        // Firm position correction: a long chain would otherwise sag a little at every link.
        for (int axis = 0; axis < 3; ++axis)
            j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, kJointErp, axis);
        // The middle axis of an x-y-z order must stay inside ±90°.
        constexpr float kMiddleAxisMax = 89;
        Vec3 lower = s.limits.lower, upper = s.limits.upper;
        // Only y is the middle axis, so a swing of 120 becomes 89 while the x and z limits pass as
        // given.
        lower.y = std::max(lower.y, -kMiddleAxisMax);
        upper.y = std::min(upper.y, kMiddleAxisMax);
        j.constraint->setAngularLowerLimit(btVector3(Radians(lower.x), Radians(lower.y), Radians(lower.z)));
        j.constraint->setAngularUpperLimit(btVector3(Radians(upper.x), Radians(upper.y), Radians(upper.z)));
        // Bullet's second argument turns collisions between the linked bodies off, hence the
        // negation.
        dynamics.addConstraint(j.constraint.get(), !s.enableCollision);
        // A sleeping body would not respond to its new joint until something else woke it.
        bodyA.activate(true);
    }

    // Attaching or detaching a collider takes its body out of the world, so bodies come second to
    // go back in with the full compound. Joints come last because their rest pose is read from the
    // placed bodies.
    void Sync() {
        colliders.ForEach([&](int id, ColliderEntry& c) { SyncCollider(id, c); });
        bodies.ForEach([&](int, BodyEntry& b) { SyncBody(b); });
        joints.ForEach([&](int, JointEntry& j) { SyncJoint(j); });
    }

    // --- queries ----------------------------------------------------------------------------------

    // The collider behind a Bullet object, or -1. Lone objects carry the id; bodies carry it on each
    // child shape of their compound.
    int ColliderAt(const btCollisionObject* object, int childIndex) const {
        // Attach gives lone objects an id of 0 or more here, while AddBody sets -1 on bodies and
        // keeps their id in the second index.
        if (object->getUserIndex() >= 0) return object->getUserIndex();
        const BodyEntry* b = bodies.Get(object->getUserIndex2());
        if (!b || childIndex < 0 || childIndex >= static_cast<int>(b->members.size())) return -1;
        return b->members[childIndex];
    }

    // The filter shared by ray and sphere queries: gives the collider if it is still enabled, on a
    // layer in the mask and allowed as a trigger, otherwise nullptr.
    Collider3D* Accepted(int colliderId, unsigned layerMask, bool includeTriggers) const {
        const ColliderEntry* c = colliders.Get(colliderId);
        Collider3D* collider = c ? c->component.Get() : nullptr;
        if (!collider || !collider->IsActiveAndEnabled()) return nullptr;
        if ((Layers::Mask(collider->GetObject().Layer()) & layerMask) == 0) return nullptr;
        return includeTriggers || !collider->isTrigger ? collider : nullptr;
    }

    // Keeps the nearest accepted hit of one ray. Filtering happens per hit collider, since the
    // members of one body can be on different layers.
    struct NearestColliderRay : btCollisionWorld::RayResultCallback {
        const World* world = nullptr;
        unsigned layerMask = 0;
        bool includeTriggers = true;
        Collider3D* collider = nullptr;
        btVector3 normal;

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            // Compound children report their index as the triangle index.
            int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            Collider3D* hit = world->Accepted(world->ColliderAt(result.m_collisionObject, child), layerMask,
                                              includeTriggers);
            // Returning the unchanged fraction tells Bullet to go on with the ray as it was, so a
            // rejected collider does not hide what lies behind it.
            if (!hit || result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            collider = hit;
            const btMatrix3x3& basis = result.m_collisionObject->getWorldTransform().getBasis();
            normal = normalInWorldSpace ? result.m_hitNormalLocal : basis * result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
    };
};

// --- the service ----------------------------------------------------------------------------------

Physics3D& Physics3D::Instance() {
    // Outlives the service, so a world made after a reset does not add a second handler.
    static bool resetHandlerAdded = false;
    if (!resetHandlerAdded) {
        resetHandlerAdded = true;
        // The engine's hooks went with the old engine; the next use makes a fresh world and hook.
        Engine::AddResetHandler([] {
            delete current;
            current = nullptr;
        });
    }
    if (!current) current = new Physics3D();
    return *current;
}

// Unlike Instance this never makes a service, so a component disabled after a reset does not bring
// up a new world just to leave it.
Physics3D* Physics3D::Existing() { return current; }

// The hook holds this pointer, so the service must live as long as the engine it was added to.
Physics3D::Physics3D() : world(std::make_unique<World>()) {
    Engine::Instance().AddHook(FramePhase::PhysicsStep, [this] { Step(Time::FixedDeltaTime()); });
}

// Defined here because destroying the unique_ptr needs World's full definition.
Physics3D::~Physics3D() = default;

Vec3 Physics3D::Gravity() const { return FromBt(world->dynamics.getGravity()); }
void Physics3D::SetGravity(const Vec3& gravity) { world->dynamics.setGravity(ToBt(gravity)); }

void Physics3D::SyncTransforms() { world->Sync(); }

// One fixed step: move targets go to the transforms, the sync carries them into Bullet, and
// results come back after the simulation.
void Physics3D::Step(float dt) {
    world->bodies.ForEach([](int, BodyEntry& b) {
        Transform& t = b.component.Get()->GetTransform();
        if (b.hasMovePosition) t.SetPosition(b.movePosition);
        if (b.hasMoveRotation) t.SetRotation(b.moveRotation);
        // Set afresh each step, so a transform changed without a move target counts as a teleport
        // and gives a kinematic body no pushing velocity.
        b.movedByPhysics = b.hasMovePosition || b.hasMoveRotation;
        b.hasMovePosition = b.hasMoveRotation = false;
    });
    world->Sync();
    // With no time to simulate, move targets and changed settings have still been applied.
    if (dt <= 0) return;
    // No sub-steps: the engine already calls this once per fixed step.
    world->dynamics.stepSimulation(dt, 0);
    world->bodies.ForEach([&](int, BodyEntry& b) { world->WriteBack(b); });
}

// Finds the nearest accepted collider along the ray. On false, hit is left untouched.
bool Physics3D::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                        RaycastHit3D& hit, bool includeTriggers) {
    Vec3 unit = direction.Normalized();
    // The negated comparison also turns away a NaN distance, which a plain <= 0 test would let
    // through.
    if (unit.SqrLength() == 0 || !(maxDistance > 0) || layerMask == 0) return false;
    constexpr float kFarthest = 1e6f;
    // An infinite distance would give an end point with infinite or NaN coordinates, as 0 times
    // infinity is NaN.
    float length = std::min(maxDistance, kFarthest);
    // Syncing first lets the ray see moves and settings made since the last step.
    world->Sync();
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    World::NearestColliderRay callback;
    callback.world = world.get();
    callback.layerMask = layerMask;
    callback.includeTriggers = includeTriggers;
    world->dynamics.rayTest(from, to, callback);
    if (!callback.collider) return false;
    // The fraction is of the clamped length: 0.25 along a ray of 20 is a distance of 5.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = FromBt(callback.normal).Normalized();
    hit.collider = callback.collider;
    hit.object = callback.collider->GetObject().GetHandle();
    hit.rigidbody = callback.collider->AttachedRigidbody();
    return true;
}

// Gathers candidates by bounding box, then keeps those whose nearest point is within the radius.
// Returns how many were written, at most the size of results, with the lowest ids first when not
// all fit.
int Physics3D::OverlapSphere(const Vec3& center, float radius, unsigned layerMask,
                             std::span<Collider3D*> results, bool includeTriggers) {
    // Radius 0 is allowed and asks what touches the point; a NaN radius fails the comparison and
    // finds nothing.
    if (!(radius >= 0) || layerMask == 0 || results.empty()) return 0;
    world->Sync();
    struct Candidates : btBroadphaseAabbCallback {
        const Physics3D::World* world = nullptr;
        std::vector<int>* ids = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex() >= 0) {
                ids->push_back(object->getUserIndex());
            } else if (const BodyEntry* b = world->bodies.Get(object->getUserIndex2())) {
                // The broadphase knows a body by one box around its whole compound, so every
                // member becomes a candidate and the distance test sorts them out.
                ids->insert(ids->end(), b->members.begin(), b->members.end());
            }
            return true;
        }
    } candidates;
    candidates.world = world.get();
    candidates.ids = &world->candidates;
    // The scratch list is shared by all sphere queries and keeps its capacity, but the last
    // query's ids must go.
    world->candidates.clear();
    btVector3 extent(radius, radius, radius);
    world->broadphase.aabbTest(ToBt(center) - extent, ToBt(center) + extent, candidates);
    // Id order keeps the results the same from run to run whatever the broadphase's tree looks like.
    std::sort(world->candidates.begin(), world->candidates.end());
    // A hair of slack so a sphere that just touches counts despite rounding.
    float reach = radius + 1e-5f;
    int count = 0;
    for (int id : world->candidates) {
        Collider3D* collider = world->Accepted(id, layerMask, includeTriggers);
        // A centre inside the shape comes back as its own nearest point, so the distance is 0 and
        // the collider counts.
        if (!collider || (collider->ClosestPoint(center) - center).SqrLength() > reach * reach) continue;
        results[count++] = collider;
        if (count == static_cast<int>(results.size())) break;
    }
    return count;
}

// Only registers the collider; its shape is made at the next sync, when its fields and parents
// have settled.
void Physics3D::AddCollider(Collider3D& collider) {
    auto entry = std::make_unique<ColliderEntry>();
    entry->component = &collider;
    collider.colliderId = world->colliders.Add(std::move(entry));
}

void Physics3D::RemoveCollider(Collider3D& collider) {
    if (ColliderEntry* c = world->colliders.Get(collider.colliderId)) {
        // The world or a compound still points at the shape, which is freed with the entry on the
        // next line.
        world->Detach(collider.colliderId, *c);
        world->colliders.Remove(collider.colliderId);
    }
    collider.colliderId = -1;
}

// Makes the Bullet body with the stored velocities but leaves it out of the world until a sync.
// The empty shape stands in until colliders join.
void Physics3D::AddBody(Rigidbody& rb) {
    auto entry = std::make_unique<BodyEntry>();
    entry->component = &rb;
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, Rigidbody::kMinMass), nullptr,
                                                  &world->emptyShape);
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserIndex(-1);
    entry->body->setLinearVelocity(ToBt(rb.velocity));
    entry->body->setAngularVelocity(ToBt(rb.angularVelocity));
    // Settings that can never match, so the first sync puts the body into the world.
    entry->applied.mass = -1;
    rb.bodyId = world->bodies.Add(std::move(entry));
    // Makes colliders and joints look for their body again, as this one may now be the nearest.
    ++world->bodiesVersion;
    world->bodies.Get(rb.bodyId)->body->setUserIndex2(rb.bodyId);
}

// Takes the body out together with everything that refers to it: its constraints first, then its
// members' claims, then the body itself.
void Physics3D::RemoveBody(Rigidbody& rb) {
    int id = rb.bodyId;
    BodyEntry* b = world->bodies.Get(id);
    rb.bodyId = -1;
    if (!b) return;
    // Saved in the fields AddBody reads, so a body switched off and on again carries on at its old
    // speed.
    rb.velocity = FromBt(b->body->getLinearVelocity());
    rb.angularVelocity = FromBt(b->body->getAngularVelocity());
    // A constraint refers to both its bodies, so a joint built on either side must go before this
    // one is freed.
    world->joints.ForEach([&](int, JointEntry& j) {
        if (j.built.body == id || j.built.connected == id) world->RemoveConstraint(j);
    });
    // Its colliders stand alone (or join another body) at the next sync.
    for (int member : b->members) {
        ColliderEntry& c = *world->colliders.Get(member);
        // Marked by hand instead of through Detach, which would erase from the members list this
        // loop is walking.
        c.attached = false;
        c.body = -1;
    }
    world->TakeOutOfWorld(*b);
    world->bodies.Remove(id);
    // The id may be given to a new body, so cached owners must not be taken as still good.
    ++world->bodiesVersion;
}

void Physics3D::AddJoint(Joint3D& joint) {
    auto entry = std::make_unique<JointEntry>();
    entry->component = &joint;
    joint.jointId = world->joints.Add(std::move(entry));
}

void Physics3D::RemoveJoint(Joint3D& joint) {
    if (JointEntry* j = world->joints.Get(joint.jointId)) {
        // Bullet must let go of the constraint before the entry that owns it is freed.
        world->RemoveConstraint(*j);
        world->joints.Remove(joint.jointId);
    }
    joint.jointId = -1;
}

// --- component hooks ------------------------------------------------------------------------------

void Collider3D::OnEnable() { Physics3D::Instance().AddCollider(*this); }
void Collider3D::OnDisable() {
    if (Physics3D* physics = Physics3D::Existing()) physics->RemoveCollider(*this);
}

void Joint3D::OnEnable() { Physics3D::Instance().AddJoint(*this); }
void Joint3D::OnDisable() {
    if (Physics3D* physics = Physics3D::Existing()) physics->RemoveJoint(*this);
}

// Rigidbody's methods live here: they reach into its Bullet body, which only this file knows.

void Rigidbody::OnEnable() { Physics3D::Instance().AddBody(*this); }
void Rigidbody::OnDisable() {
    if (Physics3D* physics = Physics3D::Existing()) physics->RemoveBody(*this);
}

// Bullet's value is the current one while the body is registered; the field holds the starting
// velocity before that and the saved one after.
Vec3 Rigidbody::Velocity() const {
    btRigidBody* body = Physics3D::World::LiveBody(bodyId);
    return body ? FromBt(body->getLinearVelocity()) : velocity;
}

// The field is set as well, so the value is kept when there is no body yet and AddBody can use it.
void Rigidbody::SetVelocity(const Vec3& value) {
    velocity = value;
    if (btRigidBody* body = Physics3D::World::SyncedBody(bodyId)) {
        body->setLinearVelocity(ToBt(value));
        // Setting a zero velocity leaves a sleeping body asleep.
        if (value.SqrLength() > 0) body->activate(true);
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    btRigidBody* body = Physics3D::World::LiveBody(bodyId);
    return body ? FromBt(body->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& value) {
    angularVelocity = value;
    if (btRigidBody* body = Physics3D::World::SyncedBody(bodyId)) {
        body->setAngularVelocity(ToBt(value));
        if (value.SqrLength() > 0) body->activate(true);
    }
}

// Bullet adds forces up and clears them after the step, so a lasting push needs a call every step.
// Waking the body matters because a sleeping one is not moved.
void Rigidbody::AddForce(const Vec3& force) {
    if (btRigidBody* body = Physics3D::World::SyncedBody(bodyId)) {
        body->applyCentralForce(ToBt(force));
        body->activate(true);
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint) {
    if (btRigidBody* body = Physics3D::World::SyncedBody(bodyId)) {
        // Bullet wants the offset from the body's origin, which it takes as the centre of mass:
        // force (0, 3, 0) applied 2 units along x gives a torque of 6 about z.
        body->applyForce(ToBt(force), ToBt(worldPoint) - body->getWorldTransform().getOrigin());
        body->activate(true);
    }
}

// Changes the velocity at once by impulse over mass: an impulse of 10 on mass 2 adds 5.
void Rigidbody::AddImpulse(const Vec3& impulse) {
    if (btRigidBody* body = Physics3D::World::SyncedBody(bodyId)) {
        body->applyCentralImpulse(ToBt(impulse));
        body->activate(true);
    }
}

// Stores a target that the next Step applies, so of several calls before a step the last one
// counts. Without a registered body the transform moves at once.
void Rigidbody::MovePosition(const Vec3& position) {
    if (BodyEntry* b = Physics3D::World::LiveEntry(bodyId)) {
        b->movePosition = position;
        b->hasMovePosition = true;
    } else {
        GetTransform().SetPosition(position);
    }
}

// Kept apart from the position target, so setting one leaves the other part of the pose alone.
void Rigidbody::MoveRotation(const Quat& rotation) {
    if (BodyEntry* b = Physics3D::World::LiveEntry(bodyId)) {
        b->moveRotation = rotation;
        b->hasMoveRotation = true;
    } else {
        GetTransform().SetRotation(rotation);
    }
}

// False without a registered body, and for a kinematic one once synced, since PutIntoWorld turns
// its deactivation off.
bool Rigidbody::IsSleeping() const {
    btRigidBody* body = Physics3D::World::LiveBody(bodyId);
    return body && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Physics3D::World::SyncedBody(bodyId)) body->activate(true);
}

} // namespace rb
