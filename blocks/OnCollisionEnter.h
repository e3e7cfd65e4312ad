#pragma once

#include "engine/core/Handle.h"
#include "engine/physics2d/ContactHandler2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

#include <vector>

namespace rb {

class Collider2D;

// Raises OnEnter when a trigger (TriggerCollider) or a solid collider (otherwise) not in `except`
// starts touching it.
class OnCollisionEnter : public Component, public ContactHandler2D {
public:
    EventList OnEnter;
    std::vector<Handle<Collider2D>> except;
    bool TriggerCollider = true;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(const Collision2D& trigger) override;

private:
    bool IsExcepted(const Handle<Collider2D>& other) const;
};

} // namespace rb
