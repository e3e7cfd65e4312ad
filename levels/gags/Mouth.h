#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/scene/EventList.h"

#include <memory>

namespace rb {

class Boid;
class Sprite;

// A mouth that pulls in and eats the members of a flock; complete once it has eaten enough.
class Mouth : public ObjectWithCompleteState {
public:
    Handle<Boid> boid;
    float eatRadius = 20;
    float attractRadius = 50;
    float attractForce = 50; // units per second
    std::shared_ptr<Sprite> doNotEatSprite;
    int eatToComplete = 100;
    EventList OnEatWrong;
    EventList OnComplete;

    bool IsCompleted() const override;
    void LateUpdate() override;
};

} // namespace rb
