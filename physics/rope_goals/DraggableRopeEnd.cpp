/*
 * Fixes a rope's control point while its object is being dragged and restores the point's starting
 * state on release. Two kinds of drag control can report the drag, and both lead to the same Began
 * and Ended. Completion is never taken back.
 */
#include "physics/rope_goals/DraggableRopeEnd.h"

#include "blocks/Touchable3D.h"
#include "blocks/UserControl_DragObject.h"
#include "blocks/UserControl_DragTouchables.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneQueries.h"
#include "physics/rope2d/Rope2DControlPoint.h"

namespace rb {

void DraggableRopeEnd::Start() {
    _point = GetComponent<Rope2DControlPoint>();
    if (_point) _isFixedInitially = _point->isFixed;
}

void DraggableRopeEnd::OnEnable() {
    // Controls are looked up only here, so one that appears later is not heard until the next
    // enable.
    if (UserControl_DragObject* drag = SceneQueries::FindFirst<UserControl_DragObject>()) {
        objectBegin = drag->DragBegin.Subscribe([this](UserControl_DragObject& c, Vec3) {
            if (const Object* o = c.dragObject.Get()) Began(*o);
        });
        objectEnd = drag->DragEnd.Subscribe([this](UserControl_DragObject& c, Vec3) {
            if (const Object* o = c.dragObject.Get()) Ended(*o);
        });
    }
    if (UserControl_DragTouchables* drag = SceneQueries::FindFirst<UserControl_DragTouchables>()) {
        touchBegin = drag->DragBegin.Subscribe(
            [this](UserControl_DragTouchables&, Touchable3D& t, Vec3) { Began(t.GetObject()); });
        touchEnd = drag->DragEnd.Subscribe(
            [this](UserControl_DragTouchables&, Touchable3D& t, Vec3) { Ended(t.GetObject()); });
    }
}

void DraggableRopeEnd::OnDisable() {
    // The handlers capture this, so they must not outlive the enabled state.
    objectBegin = {};
    objectEnd = {};
    touchBegin = {};
    touchEnd = {};
}

void DraggableRopeEnd::Began(const Object& dragged) {
    // The controls report every dragged object; only this one matters.
    if (&dragged != &GetObject()) return;
    if (Rope2DControlPoint* point = _point.Get()) point->isFixed = true;
}

void DraggableRopeEnd::Ended(const Object& dragged) {
    if (&dragged != &GetObject()) return;
    if (Rope2DControlPoint* point = _point.Get()) point->isFixed = _isFixedInitially;
    // Any release counts, wherever the end was dropped.
    _completed = true;
}

} // namespace rb
