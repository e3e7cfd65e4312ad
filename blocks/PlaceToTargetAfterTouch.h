#pragma once

#include "blocks/CompletionReaction.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/scene/EventList.h"

namespace rb {

// Puts the object back on its target two frames after every release that left it elsewhere, and
// once more (unless DoNotIfLevelComplete) when the win animation starts, after which it stops.
class PlaceToTargetAfterTouch : public CompletionReaction {
public:
    Handle<Object> target;
    bool DoNotIfLevelComplete = false;
    EventList OnPlace;

    void LateUpdate() override;

protected:
    void OnLevelCompleted() override;

private:
    Routine PlaceAfterTwoFrames();
};

} // namespace rb
