// Contacts: Box2D's begin and end callbacks keep the touching pairs, the world tests the triggers
// Box2D leaves out, and after each step the pairs someone listens to become enter, stay and exit
// notifications. Pairs nobody listens to cost nothing per step.

#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactHandler2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/detail/Physics2DWorld.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <box2d/box2d.h>

namespace rb::detail {

namespace {

// The tests run in this order because each guards the next: a null pointer stops at the first, and
// a collider without physics state never gets its enabled flag asked.
bool IsLive(const Collider2D* c) { return c && c->PhysicsState() && c->IsActiveAndEnabled(); }

// A collider without a host body counts as not dynamic.
bool IsDynamicHost(const ColliderState& s) { return s.host && s.host->GetType() == b2_dynamicBody; }

bool SameSlot(SlotId a, SlotId b) { return a.index == b.index && a.generation == b.generation; }

// Components are only appended or removed, so a list with the same count and the same last
// component (slot ids are never reused) has not changed since the last look.
void RefreshHandlerFlag(Physics2DWorld& w, Collider2D& collider) {
    // The caller must pass a collider that already has physics state, as it is dereferenced at
    // once.
    ColliderState& state = *collider.PhysicsState();
    const auto& components = collider.GetObject().Components();
    const SlotId last = components.empty() ? SlotId{} : components.back()->GetSlotId();
    if (components.size() == state.checkedComponentCount && SameSlot(last, state.checkedLastComponent))
        return;
    state.checkedComponentCount = components.size();
    state.checkedLastComponent = last;
    const bool has = std::any_of(components.begin(), components.end(), [](const auto& c) {
        return dynamic_cast<const ContactHandler2D*>(c.get()) != nullptr;
    });
    // Only a flip of the flag marks the list of listened pairs stale; CollectPairs then rebuilds
    // it once, however many colliders changed.
    if (has != state.hasHandler) w.listenedDirty = true;
    state.hasHandler = has;
}

// One side with a handler is enough. A collider whose handle no longer resolves, or that has lost
// its physics state, counts as having none.
bool IsListened(const ContactPair& pair) {
    for (const Handle<Collider2D>& h : pair.colliders)
        if (const Collider2D* c = h.Get(); c && c->PhysicsState() && c->PhysicsState()->hasHandler)
            return true;
    return false;
}

// When an object is gone its last stored layer stays, so an exit can still report the layer of
// something already destroyed.
void RefreshLayers(ContactPair& pair) {
    for (int side = 0; side < 2; ++side)
        if (const Object* o = pair.objects[side].Get()) pair.layers[side] = o->Layer();
}

// Turns Box2D's contacts between fixtures into a count per pair of colliders. It only keeps the
// books; handlers are called later by DeliverAll, when Box2D is no longer inside its callbacks.
class PairListener : public b2ContactListener {
public:
    explicit PairListener(Physics2DWorld& w) : w(w) {}
    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!IsLive(a) || !IsLive(b)) return;
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        // One pair can have several contacts. If two fixtures of a polygon collider touch the same
        // box, the count is 2, and the pair becomes a candidate for ending only when both contacts
        // have ended.
        ++FindOrAddPair(w, *a, *b, trigger).touchingContacts;
    }
    // Also comes while fixtures are destroyed outside the step; a rebuilt fixture touches again
    // within the next step, and the pair only ends if it has not by the collection.
    void EndContact(b2Contact* contact) override {
        const Collider2D* a = ColliderOf(contact->GetFixtureA());
        const Collider2D* b = ColliderOf(contact->GetFixtureB());
        // KeyOf reads the serial from the physics state, so both sides must still have one.
        if (!a || !b || !a->PhysicsState() || !b->PhysicsState()) return;
        const PairKey key = KeyOf(*a, *b);
        auto it = w.pairs.find(key);
        // BeginContact ignores colliders that are not live, so an end may arrive without a counted
        // begin. Stopping at zero keeps the count from going below it.
        if (it == w.pairs.end() || it->second.touchingContacts == 0) return;
        if (--it->second.touchingContacts == 0) w.mayHaveEnded.push_back(key);
    }

private:
    Physics2DWorld& w;
};

// Box2D makes no contact unless a body is dynamic; triggers still report when a dragged
// kinematic body or a collider with no body meets them, so those pairs are tested here.
void FindStaticTriggerPairs(Physics2DWorld& w) {
    struct Query : b2QueryCallback {
        Physics2DWorld* w;
        Collider2D* trigger;
        b2Fixture* fixture;
        bool ReportFixture(b2Fixture* other) override {
            Collider2D* c = ColliderOf(other);
            // Returning true tells Box2D to go on with the search. Dynamic hosts are left out
            // because Box2D makes contacts for them itself, and those arrive through PairListener.
            if (!IsLive(c) || c == trigger || IsDynamicHost(*c->PhysicsState())) return true;
            if (!LayersCollide(*w, *trigger, *c)) return true;
            // The tree query only shows that bounding boxes meet; this compares the shapes
            // themselves. Index 0 is the sole child of a circle, polygon or edge shape.
            if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0,
                               fixture->GetBody()->GetTransform(), other->GetBody()->GetTransform()))
                return true;
            ContactPair& pair = FindOrAddPair(*w, *trigger, *c, true);
            // The same pair can turn up again through another fixture, or from the other side when
            // both colliders are static triggers. The stamp lets it into testedPairs once per
            // step.
            if (pair.seenStep != w->stepCount) {
                pair.seenStep = w->stepCount;
                RefreshLayers(pair);
                w->testedPairs.push_back({pair.serials[0], pair.serials[1]});
            }
            return true;
        }
    };
    // Swapping keeps last step's findings for the loop at the end, and lets both vectors reuse
    // their memory.
    std::swap(w.testedPairs, w.previouslyTested);
    w.testedPairs.clear();
    for (Collider2D* c : w.staticTriggers) {
        if (!IsLive(c) || !c->PhysicsState()->host->IsEnabled()) continue;
        for (b2Fixture* f : c->PhysicsState()->fixtures) {
            Query query;
            query.w = &w;
            query.trigger = c;
            query.fixture = f;
            w.world->QueryAABB(&query, f->GetAABB(0));
        }
    }
    // Each pair found last step is offered as possibly ended, and EndPairs keeps those stamped
    // again. A pair stamped at step 10 and not found at step 11 has seenStep 10 against stepCount
    // 11, so it ends unless Box2D contacts still hold it.
    for (const PairKey& key : w.previouslyTested)
        w.mayHaveEnded.push_back(key);
}

// The manifold points of every touching contact between the pair's two colliders.
void GatherPoints(ContactPair& pair) {
    pair.points.clear();
    const Collider2D* first = pair.colliders[0].Get();
    const Collider2D* second = pair.colliders[1].Get();
    if (!first || !second || !first->PhysicsState()->host) return;
    // The list belongs to the whole body, so it also holds contacts of its other colliders, and
    // ones whose bounding boxes meet while the shapes do not touch. The checks below drop both.
    for (b2ContactEdge* edge = first->PhysicsState()->host->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        const Collider2D* a = ColliderOf(contact->GetFixtureA());
        const Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!((a == first && b == second) || (a == second && b == first))) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // Box2D's normal points from fixture A to fixture B. The sign makes the stored one point
        // from collider 0 to collider 1: if A is the second collider, (0, 1) is stored as (0, -1).
        const float flip = a == first ? 1.0f : -1.0f;
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            ContactPoint2D point;
            point.point = {manifold.points[i].x * Physics2D::kUnitsPerMeter,
                           manifold.points[i].y * Physics2D::kUnitsPerMeter};
            point.normal = {manifold.normal.x * flip, manifold.normal.y * flip};
            // A negative separation means the shapes overlap by that much.
            point.separation = manifold.separations[i] * Physics2D::kUnitsPerMeter;
            pair.points.push_back(point);
        }
    }
}

// Settles the candidates collected since the last call. A key may be listed more than once; after
// the first has erased the pair, the lookup fails and the rest are skipped.
void EndPairs(Physics2DWorld& w, std::vector<ContactEvent>& events) {
    for (const PairKey& key : w.mayHaveEnded) {
        auto it = w.pairs.find(key);
        if (it == w.pairs.end()) continue;
        ContactPair& pair = it->second;
        // The pair lives on if Box2D still counts a contact, including one begun again after the
        // end was noted, or if this step's trigger test found it.
        if (pair.touchingContacts > 0 || pair.seenStep == w.stepCount) continue;
        // A pair that began and ended within the step was never reported, so it ends unheard.
        if (!pair.isNew) {
            // The refresh in CollectPairs covers only listened pairs, so the others may hold old
            // layers and are brought up to date before the exit is recorded.
            if (!IsListened(pair)) RefreshLayers(pair);
            events.push_back({ContactPhase::Exit, pair});
        }
        ErasePair(w, it);
    }
    w.mayHaveEnded.clear();
}

Vec2 VelocityOf(const Handle<Rigidbody2D>& body) {
    const Rigidbody2D* b = body.Get();
    return b && b->PhysicsState() ? b->Velocity() : Vec2{};
}

// Tells the handlers on one side of the pair about the event, describing it from that side: the
// "other" fields hold the opposite collider, object and layer.
void Deliver(const ContactEvent& event, int side) {
    const ContactPair& pair = event.pair;
    Object* object = pair.objects[side].Get();
    if (!object || object->IsBeingDestroyed() || !object->IsActiveInHierarchy()) return;
    auto removed = [](const Handle<Collider2D>& h) { return !h || !h->PhysicsState(); };
    if (event.phase != ContactPhase::Exit && (removed(pair.colliders[0]) || removed(pair.colliders[1])))
        return; // one side left the world during this dispatch; its exit follows
    // Handlers can add or remove components, which would upset a walk over the live list. The
    // targets are therefore gathered first as handles, and each is resolved again just before its
    // call.
    std::vector<Handle<Component>> targets;
    for (const auto& component : object->Components())
        if (dynamic_cast<ContactHandler2D*>(component.get())) targets.emplace_back(component.get());
    if (targets.empty()) return;
    const int other = 1 - side;
    Collision2D info;
    info.collider = pair.colliders[side];
    info.otherCollider = pair.colliders[other];
    if (Collider2D* c = info.collider.Get()) info.rigidbody = c->AttachedRigidbody();
    if (Collider2D* c = info.otherCollider.Get()) info.otherRigidbody = c->AttachedRigidbody();
    info.otherObject = pair.objects[other];
    info.otherLayer = pair.layers[other];
    // This is the other body's velocity as seen from this side. With (3, 0) here and (1, 0) there,
    // the result is (-2, 0). A missing body counts as standing still.
    info.relativeVelocity = VelocityOf(info.otherRigidbody) - VelocityOf(info.rigidbody);
    info.contacts = pair.points;
    // Stored normals point from collider 0 to collider 1. Reversing them for side 0 makes the
    // normal point towards the receiver on both sides.
    if (side == 0)
        for (ContactPoint2D& p : info.contacts)
            p.normal = -p.normal;

    for (const Handle<Component>& target : targets) {
        Component* component = target.Get();
        // An earlier handler may have destroyed this component or deactivated the object, so both
        // are checked before each call.
        if (!component || component->IsBeingDestroyed() || !object->IsActiveInHierarchy()) continue;
        auto* handler = dynamic_cast<ContactHandler2D*>(component);
        // The name is set before the call so that the catch blocks can say which notification
        // threw. One handler's exception is logged and the remaining targets still get theirs.
        const char* name = "";
        try {
            switch (event.phase) {
            case ContactPhase::Enter:
                name = pair.trigger ? "OnTriggerEnter2D" : "OnCollisionEnter2D";
                pair.trigger ? handler->OnTriggerEnter2D(info) : handler->OnCollisionEnter2D(info);
                break;
            case ContactPhase::Stay:
                name = pair.trigger ? "OnTriggerStay2D" : "OnCollisionStay2D";
                pair.trigger ? handler->OnTriggerStay2D(info) : handler->OnCollisionStay2D(info);
                break;
            case ContactPhase::Exit:
                name = pair.trigger ? "OnTriggerExit2D" : "OnCollisionExit2D";
                pair.trigger ? handler->OnTriggerExit2D(info) : handler->OnCollisionExit2D(info);
                break;
            }
        } catch (const std::exception& e) {
            Log::Error("{} of {} on {} threw: {}", name, component->TypeName(), object->Path(), e.what());
        } catch (...) {
            Log::Error("{} of {} on {} threw", name, component->TypeName(), object->Path());
        }
    }
}

} // namespace

void ErasePair(Physics2DWorld& w, Physics2DWorld::PairMap::iterator it) {
    // IsListened reads the pair, so this has to come before the map entry is erased. It also
    // spares a linear search of the list for pairs without a listener.
    if (IsListened(it->second)) std::erase(w.listenedPairs, &it->second);
    w.pairs.erase(it);
}

// The smaller serial goes first, so argument order does not matter: serials 7 and 3 give {3, 7}
// either way. Both colliders must have physics state.
PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
    const uint64_t sa = a.PhysicsState()->serial, sb = b.PhysicsState()->serial;
    return sa < sb ? PairKey{sa, sb} : PairKey{sb, sa};
}

// Everything but the lookup happens only on insertion, so a later call with a different trigger
// value does not change an existing pair. Sides follow the key: index 0 is the collider with the
// lower serial.
ContactPair& FindOrAddPair(Physics2DWorld& w, Collider2D& a, Collider2D& b, bool trigger) {
    const PairKey key = KeyOf(a, b);
    auto [it, inserted] = w.pairs.try_emplace(key);
    ContactPair& pair = it->second;
    if (inserted) {
        const bool aFirst = a.PhysicsState()->serial == key.first;
        Collider2D& first = aFirst ? a : b;
        Collider2D& second = aFirst ? b : a;
        pair.serials[0] = key.first;
        pair.serials[1] = key.second;
        pair.colliders[0] = &first;
        pair.colliders[1] = &second;
        pair.objects[0] = first.GetObject().GetHandle();
        pair.objects[1] = second.GetObject().GetHandle();
        pair.trigger = trigger;
        RefreshLayers(pair);
        w.newPairs.push_back(key);
        // The list stores the address of the map's entry, so PairMap must be a container whose
        // entries stay in place while others are added or erased.
        if (IsListened(pair)) w.listenedPairs.push_back(&pair);
    }
    return pair;
}

// Layers outside 0 to 31 collide with nothing, which also keeps the array index in range. Only the
// row of a's layer is read: for layers 2 and 5 that is row 2, bit 5. The masks must be symmetric
// for the argument order not to matter.
bool LayersCollide(const Physics2DWorld& w, const Collider2D& a, const Collider2D& b) {
    const int la = a.PhysicsState()->layer, lb = b.PhysicsState()->layer;
    return la >= 0 && la < 32 && lb >= 0 && lb < 32 && (w.collisionMasks[la] & Layers::Mask(lb)) != 0;
}

std::unique_ptr<b2ContactListener> MakePairListener(Physics2DWorld& w) {
    return std::make_unique<PairListener>(w);
}

void NoteForContacts(Physics2DWorld& w, Collider2D& collider) {
    RefreshHandlerFlag(w, collider);
    const ColliderState& state = *collider.PhysicsState();
    if (collider.IsTrigger() && state.host && !IsDynamicHost(state)) w.staticTriggers.push_back(&collider);
}

// The order matters. The step number rises first because the trigger test stamps pairs with it and
// EndPairs compares against it; ended pairs then leave before the loop below could report them as
// staying.
void CollectPairs(Physics2DWorld& w, std::vector<ContactEvent>& events) {
    ++w.stepCount;
    FindStaticTriggerPairs(w);
    EndPairs(w, events);
    if (w.listenedDirty) {
        w.listenedPairs.clear();
        for (auto& [key, pair] : w.pairs)
            if (IsListened(pair)) w.listenedPairs.push_back(&pair);
        w.listenedDirty = false;
    }
    for (ContactPair* pair : w.listenedPairs) {
        if (!IsLive(pair->colliders[0].Get()) || !IsLive(pair->colliders[1].Get())) continue;
        RefreshLayers(*pair);
        if (!pair->trigger) GatherPoints(*pair);
        // A listened pair gives Enter on its first collection and Stay on later ones.
        events.push_back({pair->isNew ? ContactPhase::Enter : ContactPhase::Stay, *pair});
    }
    // Pairs without a listener lose the mark too. If a handler is added while such a pair is still
    // touching, its first notification is Stay, not Enter.
    for (const PairKey& key : w.newPairs)
        if (auto it = w.pairs.find(key); it != w.pairs.end()) it->second.isNew = false;
    w.newPairs.clear();
}

void DeliverAll(std::vector<ContactEvent>& events) {
    // Sorting by serials makes delivery independent of the order in which the events were
    // collected: pair (2, 9) comes before (3, 4).
    std::sort(events.begin(), events.end(), [](const ContactEvent& a, const ContactEvent& b) {
        return std::make_pair(a.pair.serials[0], a.pair.serials[1]) <
               std::make_pair(b.pair.serials[0], b.pair.serials[1]);
    });
    for (const ContactEvent& event : events) {
        Deliver(event, 0);
        Deliver(event, 1);
    }
}

} // namespace rb::detail
