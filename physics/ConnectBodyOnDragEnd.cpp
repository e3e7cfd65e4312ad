#include "physics/ConnectBodyOnDragEnd.h"

#include "blocks/MoveToTarget.h"
#include "blocks/UserControl_DragObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneQueries.h"
#include "physics/rope2d/Rope2DControlPoint.h"

namespace rb {

bool ConnectBodyOnDragEnd::IsCompleted() const {
    const Rope2DControlPoint* point = _point.Get();
    if (!point || !point->connectedTransfom) return false;
    return !connectObjectToComplete || point->connectedTransfom == connectObjectToComplete;
}

void ConnectBodyOnDragEnd::OnEnable() { Subscribe(); }

// During a scene load the controller may not be findable yet when this one is enabled.
void ConnectBodyOnDragEnd::Start() {
    _point = GetComponent<Rope2DControlPoint>();
    if (!dragEnd.IsActive()) Subscribe();
}

void ConnectBodyOnDragEnd::OnDisable() { dragEnd.Reset(); }

void ConnectBodyOnDragEnd::Subscribe() {
    UserControl_DragObject* controller = SceneQueries::FindFirst<UserControl_DragObject>();
    if (!controller) return;
    dragEnd = controller->DragEnd.Subscribe(
        [this](UserControl_DragObject& c, Vec3) { DragEnded(c.dragObject.Get()); });
}

// The end's own collider lies under it as well, and a trigger is a sensor, not a body to hang on.
Object* ConnectBodyOnDragEnd::BodyUnderEnd() const {
    QueryFilter2D solidOnly;
    solidOnly.includeTriggers = false;
    for (Collider2D* collider :
         Physics2D::Instance().OverlapPointAll(GetTransform().Position().XY(), solidOnly))
        if (&collider->GetObject() != &GetObject()) return &collider->GetObject();
    return nullptr;
}

void ConnectBodyOnDragEnd::DragEnded(const Object* dragged) {
    if (dragged != &GetObject()) return;
    Object* body = BodyUnderEnd();
    if (!body) return;
    if (MoveToTarget* move = body->GetComponent<MoveToTarget>()) move->Stop();
    if (Rope2DControlPoint* point = _point.Get()) point->Connect(body);
    if (connectObjectToComplete && connectObjectToComplete.Get() != body) OnConnectIncorrect.Invoke();
}

} // namespace rb
