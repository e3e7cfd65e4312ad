#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/physics2d/ContactHandler2D.h"
#include "engine/scene/EventList.h"

namespace rb {

// Completed by the first collision or trigger contact (with collisionObject, when set);
// OnComplete is raised at every counting contact.
class CompleteOnCollision : public ObjectWithCompleteState, public ContactHandler2D {
public:
    EventList OnComplete;
    Handle<Object> collisionObject;

    bool IsCompleted() const override { return _completed; }

    void OnCollisionEnter2D(const Collision2D& collision) override { Count(collision); }
    void OnTriggerEnter2D(const Collision2D& trigger) override { Count(trigger); }

private:
    void Count(const Collision2D& contact);

    bool _completed = false;
};

} // namespace rb
