#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"

namespace rb {

class Object;
class Rope2DControlPoint;

// A rope end the player drags: pinned to the finger while dragged, complete once let go.
class DraggableRopeEnd : public ObjectWithCompleteState {
public:
    bool IsCompleted() const override { return _completed; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Began(const Object& dragged);
    void Ended(const Object& dragged);

    Handle<Rope2DControlPoint> _point;
    bool _isFixedInitially = false;
    bool _completed = false;
    Subscription objectBegin, objectEnd, touchBegin, touchEnd;
};

} // namespace rb
