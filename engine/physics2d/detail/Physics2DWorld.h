#pragma once

// The Box2D world behind Physics2D and the pair records that turn Box2D's touching contacts
// into enter, stay and exit. Only the physics2d sources include this.

#include "engine/core/Handle.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/physics2d/detail/Physics2DState.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class b2ContactFilter;
class b2Fixture;
class b2World;

namespace rb {

class Collider2D;
class Joint2D;
class Rigidbody2D;
class Transform;

namespace detail {

enum class ContactPhase { Enter, Stay, Exit };

// One touching collider pair, keyed by their serials (lower first). Several fixtures of the same
// two colliders make one pair.
struct ContactPair {
    uint64_t serials[2] = {0, 0};
    Handle<Collider2D> colliders[2];
    Handle<Object> objects[2];
    int layers[2] = {0, 0};
    bool trigger = false;
    bool isNew = true;
    uint64_t seenStep = 0;
    std::vector<ContactPoint2D> points; // normals point from colliders[0] to colliders[1]
};

struct ContactEvent {
    ContactPhase phase;
    ContactPair pair;
};

struct Physics2DWorld {
    Physics2DWorld();
    ~Physics2DWorld();

    std::unique_ptr<b2World> world;
    std::unique_ptr<b2ContactFilter> contactFilter;
    b2Body* ground = nullptr; // the far end of joints with no connected body
    std::vector<Handle<Rigidbody2D>> bodies;
    std::vector<Handle<Collider2D>> colliders;
    std::vector<Handle<Joint2D>> joints;
    unsigned collisionMasks[32];
    uint64_t nextSerial = 1;
    uint64_t stepCount = 0;
    bool hostsDirty = false;
    bool filtersDirty = false;
    struct PairHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& k) const {
            return k.first * 0x9E3779B97F4A7C15ull ^ k.second;
        }
    };
    std::unordered_map<std::pair<uint64_t, uint64_t>, ContactPair, PairHash> pairs;
    std::vector<ContactEvent> pendingExits;
};

// Box2D user data holds the component's slot id, never a pointer.
uintptr_t PackSlot(SlotId id);
Collider2D* ColliderOf(const b2Fixture* fixture);
Joint2D* JointOf(uintptr_t packed);

// In Physics2DJoints.cpp; the joint is made again at the next sync.
void DestroyJoint(Physics2DWorld& world, Joint2D& joint);

} // namespace detail
} // namespace rb
