#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/physics2d/ContactHandler2D.h"
#include "engine/scene/EventList.h"

namespace rb {

// Destroys whatever collides with it; completed once it has removed something.
class RemoveArea : public ObjectWithCompleteState, public ContactHandler2D {
public:
    EventList OnComplete;

    bool IsCompleted() const override { return _completed; }
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    bool _completed = false;
};

} // namespace rb
