#pragma once

#include "engine/physics2d/Collision2D.h"

namespace rb {

// Implemented by components that want the contacts of the colliders on their object. Calls
// come after each physics step, so a handler may destroy, deactivate or create anything. They
// reach every component of an active object, enabled or not. Stay comes every step while the
// pair touches, sleeping bodies included; exit also comes when either side is disabled,
// deactivated or destroyed.
class ContactHandler2D {
public:
    virtual ~ContactHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(const Collision2D& /*trigger*/) {}
    virtual void OnTriggerStay2D(const Collision2D& /*trigger*/) {}
    virtual void OnTriggerExit2D(const Collision2D& /*trigger*/) {}
};

} // namespace rb
