#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/scene/EventList.h"

namespace rb {

class Object;
class Rope2DControlPoint;

// A rope end dropped by the main drag controller onto a 2D collider connects to that collider's
// object, which then follows the end. Complete once connected, to connectObjectToComplete when set.
class ConnectBodyOnDragEnd : public ObjectWithCompleteState {
public:
    EventList OnConnectIncorrect;           // connected to some other body than the one required
    Handle<Object> connectObjectToComplete; // none: any body will do

    bool IsCompleted() const override;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Subscribe();
    void DragEnded(const Object* dragged);
    // The first solid collider's object under the end, the end's own colliders left out.
    Object* BodyUnderEnd() const;

    Handle<Rope2DControlPoint> _point;
    Subscription dragEnd;
};

} // namespace rb
