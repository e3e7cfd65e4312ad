#pragma once

// Per-component records of the Box2D objects behind the 2D physics components. Only the
// physics2d sources include this; Box2D types are named by declaration alone.

#include "engine/core/Handle.h"
#include "engine/core/SlotTable.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class b2Joint;

namespace rb {

class Rigidbody2D;
class Transform;

namespace detail {

// World position and z angle (degrees) of a transform, as the 2D world sees it.
Vec2 PlanarPosition(const Transform& transform);
float PlanarAngle(const Transform& transform);

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    bool operator==(const Affine2D&) const = default;
};

// The pose a transform had right after the physics world last wrote or read it; any other
// value means script moved the object.
struct SeenPose {
    Vec3 position;
    Quat rotation;
    bool operator==(const SeenPose&) const = default;
};

struct BodyState {
    size_t index = 0; // in the world's body list
    b2Body* body = nullptr;
    SeenPose seen;
    uint64_t seenVersion = 0; // the transform's WorldVersion when seen was last checked
    bool hasMoveTarget = false;
    Vec2 moveTarget; // world units
    bool hasRotationTarget = false;
    float rotationTarget = 0; // degrees
    Vec2 frozenPosition;      // metres, for the frozen axes
};

struct ColliderState {
    size_t index = 0;          // in the world's collider list
    uint64_t serial = 0;       // enable order; orders query results and pairs
    b2Body* host = nullptr;    // the rigid body's, or ownBody
    b2Body* ownBody = nullptr; // static body of a collider without a rigid body
    Handle<Rigidbody2D> rigidbody;
    std::vector<b2Fixture*> fixtures;
    Affine2D shapeToHost; // collider local units to host frame, world units
    int layer = -1;
    bool shapeDirty = true;
    SeenPose seen;            // of the own static body
    uint64_t seenVersion = 0; // the transform's WorldVersion when this record was last synced
    // Whether the object has a contact handler, worked out again when its component list
    // changes: a new last component or a different count.
    bool hasHandler = false;
    size_t checkedComponentCount = 0;
    SlotId checkedLastComponent;
};

struct JointState {
    size_t index = 0;
    b2Joint* joint = nullptr;
    bool dirty = true;
};

} // namespace detail
} // namespace rb
