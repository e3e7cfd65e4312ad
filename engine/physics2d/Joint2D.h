#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

#include <memory>

namespace rb {

class Rigidbody2D;
namespace detail {
struct JointState;
}

// Base of the 2D joints. A joint ties the Rigidbody2D on its own object to connectedBody, or to
// a fixed world point when there is none. anchor is in the own object's local units;
// connectedAnchor in the connected body's local units, or in world units without a body. With
// autoConfigureConnectedAnchor the connected anchor is set, when the joint is made, to the
// point under the own anchor. The joint waits while either body is missing or disabled.
class Joint2D : public Component {
public:
    Joint2D();
    ~Joint2D() override;

    Rigidbody2D* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    Vec2 Anchor() const { return anchor; }
    void SetAnchor(Vec2 value);
    Vec2 ConnectedAnchor() const { return connectedAnchor; }
    void SetConnectedAnchor(Vec2 value);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool value);
    // Whether the joint is live in the world.
    bool IsActive() const;

    void OnEnable() override;
    void OnDisable() override;

    // The physics world's record, none while not in the world. For engine/physics2d only.
    detail::JointState* PhysicsState() const { return state.get(); }

protected:
    // A setting changed: the joint is made again before the next step.
    void MarkChanged();

private:
    friend class Physics2D;
    friend void RegisterPhysics2DComponents();

    Handle<Rigidbody2D> connectedBody;
    Vec2 anchor;
    Vec2 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;
    std::unique_ptr<detail::JointState> state;
};

} // namespace rb
