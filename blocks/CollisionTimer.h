#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/physics2d/ContactHandler2D.h"
#include "engine/scene/EventList.h"

namespace rb {

// Completed once triggers have stayed on it for timeToDone seconds in all: every staying collider
// adds one physics step per step, so two at once fill it twice as fast.
class CollisionTimer : public ObjectWithCompleteState, public ContactHandler2D {
public:
    float timeToDone = 5; // seconds
    EventList OnDone;
    float progress = 0; // 0 to 1

    bool IsCompleted() const override { return _time >= timeToDone; }
    float AccumulatedTime() const { return _time; }
    // One staying collider for one step of `seconds`.
    void AddStay(float seconds);

    void OnTriggerStay2D(const Collision2D& trigger) override;

private:
    float _time = 0;
};

} // namespace rb
