#pragma once

#include "engine/math/Vec2.h"
#include "engine/physics2d/QueryFilter2D.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <memory>
#include <span>
#include <vector>

namespace rb {

class Collider2D;
class Joint2D;
class Rigidbody2D;
namespace detail {
struct Physics2DWorld;
}

// The 2D physics world shared by every loaded scene, made on first use. It steps once per fixed
// step (FramePhase::PhysicsStep), writes body poses back to their transforms, then sends the
// contact notifications (ContactHandler2D). Objects moved by script, tween or drag are picked up
// before every step and query; a query syncs only when a transform, collider or body changed
// since the last sync (or a new frame began), so any number of queries in a row cost one sync
// and allocate nothing (the forms that take a buffer). A move to another parent that keeps the
// local values is seen from the next frame or step. The layer "NoSelfCollision" does not collide
// with itself. Everything here is in world units and degrees; the Box2D world
// underneath uses kUnitsPerMeter. Query results are borrows for the calling code only, listed
// in the order the colliders were enabled.
// Collisions need a dynamic body on one side (as in Box2D); triggers also report between
// kinematic bodies and colliders without a body, which the world tests itself each step.
// A collider finds its body again when a Rigidbody2D is enabled or disabled; moving a collider
// under another body by reparenting alone needs the collider disabled and enabled.
class Physics2D {
public:
    // One Box2D metre. Views are about 320 x 568 units and objects tens to hundreds of units,
    // i.e. 0.3 to 10 m, the size range Box2D's tolerances are tuned for (linear slop 0.16 units,
    // speed cap 2 m per step = 3200 units/s at 50 steps/s).
    static constexpr float kUnitsPerMeter = 32.0f;

    static Physics2D& Instance();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // World units / s^2; (0, -9.81 m/s^2) at the chosen scale unless set.
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // The collision matrix: layers 0..31, symmetric, all pairs collide unless ignored.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // The layers a collider on this layer touches.
    unsigned LayerCollisionMask(int layer) const;

    // Pushes moved transforms, changed shapes and layers into the world. Queries and steps do
    // this themselves; call it only to force the work at a known moment.
    void SyncTransforms();
    // One step of dt seconds, the pose write-back and the notifications.
    void Simulate(float dt);

    // The first collider (in enable order) covering the point, border included.
    Collider2D* OverlapPoint(Vec2 point, QueryFilter2D filter = {});
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, QueryFilter2D filter = {});
    // Colliders within radius of the centre (exact geometry), up to results.size() of them;
    // returns how many were written.
    int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, QueryFilter2D filter = {});
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, QueryFilter2D filter = {});
    // The nearest hit along direction within distance. A ray starting inside a collider hits it
    // at the origin with distance 0 and the normal facing back along the ray.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter2D filter = {});

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class Joint2D;

    Physics2D();
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddJoint(Joint2D& joint);
    void RemoveJoint(Joint2D& joint);
    // The part of SyncTransforms one collider's own queries need.
    void SyncCollider(const Collider2D& collider);
    // The whole sync, unless nothing has changed since the last one.
    void SyncForQuery();
    const std::vector<Collider2D*>& GatherPoint(Vec2 point, const QueryFilter2D& filter);
    const std::vector<Collider2D*>& GatherCircle(Vec2 center, float radius, const QueryFilter2D& filter);
    bool IsInSync() const;
    void MarkSynced();
    void SyncBody(Rigidbody2D& body);
    void SyncShape(const Collider2D& collider, bool resolveHost);
    // Makes the joint when both its bodies are in the world.
    void CreateJoint(Joint2D& joint);

    std::unique_ptr<detail::Physics2DWorld> world;
};

} // namespace rb
