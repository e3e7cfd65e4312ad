#pragma once

#include "engine/math/Vec3.h"
#include "engine/physics3d/RaycastHit3D.h"

#include <memory>
#include <span>

namespace rb {

class Collider3D;
class Joint3D;
class Rigidbody;

// The 3D physics world (Bullet): one for all loaded scenes, stepped once per fixed step after every
// FixedUpdate. Made on first use; an engine reset drops it. Before every step and query it syncs the
// scene into the world: colliders and kinematic bodies go to their transforms, dynamic bodies whose
// transform a script moved are placed there, and changed settings are applied.
class Physics3D {
public:
    static Physics3D& Instance();
    // The live world, or nullptr when none has been made since the last reset.
    static Physics3D* Existing();

    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;
    ~Physics3D();

    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity); // (0, -9.81, 0) at first

    // The nearest collider on a masked layer along the ray within maxDistance. direction need not be
    // unit length; a zero direction hits nothing.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                 RaycastHit3D& hit, bool includeTriggers = true);
    // Colliders on masked layers that the sphere touches (border included), in a stable order, up to
    // results.size() of them; returns how many were written.
    int OverlapSphere(const Vec3& center, float radius, unsigned layerMask, std::span<Collider3D*> results,
                      bool includeTriggers = true);

    // Puts the scene's changes into the world; steps and queries call it themselves.
    void SyncTransforms();
    // One step of dt seconds: sync, simulate, write the poses back. The engine calls it.
    void Step(float dt);

private:
    friend class Collider3D;
    friend class Rigidbody;
    friend class Joint3D;
    struct World;

    Physics3D();
    void AddCollider(Collider3D& collider);
    void RemoveCollider(Collider3D& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(Joint3D& joint);
    void RemoveJoint(Joint3D& joint);

    std::unique_ptr<World> world;
    int hookId = -1;
};

} // namespace rb
