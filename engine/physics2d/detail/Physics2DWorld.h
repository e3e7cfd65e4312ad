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

class b2Body;
class b2ContactFilter;
class b2ContactListener;
class b2Fixture;
class b2World;

namespace rb {

class Collider2D;
class Joint2D;
class Rigidbody2D;
class Transform;

namespace detail {

enum class ContactPhase { Enter, Stay, Exit };

// Serials of a collider pair, lower first.
using PairKey = std::pair<uint64_t, uint64_t>;

// One touching collider pair, keyed by their serials (lower first). Several fixtures of the same
// two colliders make one pair. Box2D's begin and end callbacks keep the count of touching
// contacts; the world's own trigger test marks the step it last found the pair overlapping.
struct ContactPair {
    uint64_t serials[2] = {0, 0};
    Handle<Collider2D> colliders[2];
    Handle<Object> objects[2];
    int layers[2] = {0, 0};
    bool trigger = false;
    bool isNew = true;
    int touchingContacts = 0;
    uint64_t seenStep = 0;
    // Filled only for pairs someone listens to; normals point from colliders[0] to colliders[1].
    std::vector<ContactPoint2D> points;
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
    std::unique_ptr<b2ContactListener> contactListener;
    b2Body* ground = nullptr; // the far end of joints with no connected body
    std::vector<Handle<Rigidbody2D>> bodies;
    // At the same index as bodies: what the loops around the step read without the component.
    struct BodyStep {
        b2Body* body = nullptr;
        bool hasStepWork = false; // move or rotation targets, or frozen axes
    };
    std::vector<BodyStep> bodySteps;
    std::vector<Handle<Collider2D>> colliders;
    std::vector<Handle<Joint2D>> joints;
    unsigned collisionMasks[32];
    uint64_t nextSerial = 1;
    uint64_t stepCount = 0;
    bool hostsDirty = false;
    bool filtersDirty = false;

    // What lets a query skip the sync: nothing was added or reshaped (changed), no transform
    // has a version newer than syncedVersion, and it is still the frame of the last sync.
    bool changed = true;
    uint64_t syncedVersion = 0;
    int64_t syncedFrame = -1;

    struct PairHash {
        size_t operator()(const PairKey& k) const { return k.first * 0x9E3779B97F4A7C15ull ^ k.second; }
    };
    // Entries are made when a pair starts touching and dropped when it ends, never looked up
    // per step; node storage keeps the pointers in listenedPairs valid until an erase.
    using PairMap = std::unordered_map<PairKey, ContactPair, PairHash>;
    PairMap pairs;
    std::vector<ContactPair*> listenedPairs; // pairs with a contact handler on either side
    bool listenedDirty = false;              // a handler came or went: rebuild listenedPairs
    std::vector<PairKey> newPairs;           // made since the last collection
    std::vector<PairKey> mayHaveEnded;       // lost their last touching contact
    std::vector<PairKey> testedPairs;        // found by the world's own trigger test this step
    std::vector<PairKey> previouslyTested;
    std::vector<ContactEvent> pendingExits;

    // Scratch kept between steps and queries so they allocate nothing once warm.
    std::vector<ContactEvent> events;
    std::vector<ContactEvent> exits;
    std::vector<Collider2D*> staticTriggers; // triggers without a dynamic body, as of the last sync
    std::vector<Collider2D*> found;
};

PairKey KeyOf(const Collider2D& a, const Collider2D& b);
// The pair of two touching colliders, made when new.
ContactPair& FindOrAddPair(Physics2DWorld& world, Collider2D& a, Collider2D& b, bool trigger);
// Drops the pair, and its place among the listened ones.
void ErasePair(Physics2DWorld& world, Physics2DWorld::PairMap::iterator pair);
// Whether the layer matrix lets the two colliders' layers meet.
bool LayersCollide(const Physics2DWorld& world, const Collider2D& a, const Collider2D& b);
// Part of every sync: refreshes whether the collider's object handles contacts, and lists it
// among the triggers the world tests itself.
void NoteForContacts(Physics2DWorld& world, Collider2D& collider);
// Keeps the touching counts of the pairs from Box2D's begin and end callbacks.
std::unique_ptr<b2ContactListener> MakePairListener(Physics2DWorld& world);
// After a step: turns the pairs into enter, stay and exit events for the listened ones.
void CollectPairs(Physics2DWorld& world, std::vector<ContactEvent>& events);
// Calls the handlers, in pair order.
void DeliverAll(std::vector<ContactEvent>& events);

// Box2D user data holds the component's slot id, never a pointer.
uintptr_t PackSlot(SlotId id);
Collider2D* ColliderOf(const b2Fixture* fixture);
Joint2D* JointOf(uintptr_t packed);

// In Physics2DJoints.cpp; the joint is made again at the next sync.
void DestroyJoint(Physics2DWorld& world, Joint2D& joint);

} // namespace detail
} // namespace rb
