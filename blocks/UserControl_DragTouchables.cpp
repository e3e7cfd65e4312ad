/*
 * Drags the scene receiver closest to the touch, driven by the events of the receiver on its own
 * object. Start collects the candidates; a touch begin picks one and stores the finger's and the
 * object's start positions, moves place the object relative to them, and an end or a cancel both
 * finish through TouchEnd. The candidates and the current receiver are held as handles and checked
 * before each use, so a receiver may disappear between touches or during a drag.
 */
#include "blocks/UserControl_DragTouchables.h"

#include "blocks/DragTarget.h"
#include "blocks/TouchButton.h"
#include "blocks/Touchable3D.h"
#include "core/Game.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneQueries.h"

#include <algorithm>
#include <cmath>

namespace rb {

void UserControl_DragTouchables::OnEnable() {
    instance = this;
    GetTransform().SetPosition({0, 0, 0});
    Touchable3D* own = GetComponent<Touchable3D>();
    if (own) {
        own->SetEnableTouch(true);
        began = own->OnTouchBegan.Subscribe([this](Touchable3D&, Vec3 p) { TouchBegan(p); });
        moved = own->OnTouchMove.Subscribe([this](Touchable3D&, Vec3 p) { TouchMove(p); });
        // A touch the router cancels (the finger slid onto a nearer receiver, or routing paused)
        // ends the drag where the object stands; otherwise the piece would stay marked as dragged.
        cancelled = own->OnTouchCancel.Subscribe([this](Touchable3D&, Vec3 p) { TouchEnd(p); });
        ended = own->OnTouchEnd.Subscribe([this](Touchable3D&, Vec3 p) { TouchEnd(p); });
    }
    completed = Game::LevelCompletedAnimationStarted.Subscribe([this](LevelInfo&) {
        if (DisableOnComplete) SetEnabled(false);
    });
}

void UserControl_DragTouchables::OnDisable() {
    // Only the registered controller clears the handle. If another one was enabled in the
    // meantime, its registration must survive this call.
    if (instance.Get() == this) instance.Reset();
    began.Reset();
    moved.Reset();
    cancelled.Reset();
    ended.Reset();
    completed.Reset();
}

void UserControl_DragTouchables::Start() {
    UpdateTouchables();
    _touchInProgress = false;
}

void UserControl_DragTouchables::UpdateTouchables() {
    std::vector<Touchable3D*> all;
    SceneQueries::FindAll(all);
    // Truncation makes depths within one whole unit equal: z 2.1 and 2.9 both sort as 2. The order
    // among equals is unspecified, since std::sort is not stable.
    std::sort(all.begin(), all.end(), [](Touchable3D* a, Touchable3D* b) {
        return std::trunc(a->GetTransform().Position().z) < std::trunc(b->GetTransform().Position().z);
    });
    Touchable3D* own = GetComponent<Touchable3D>();
    _touchables.clear();
    for (Touchable3D* touchable : all)
        if (touchable != own && !touchable->GetObject().GetComponent<TouchButton>())
            _touchables.push_back(touchable);
}

Touchable3D* UserControl_DragTouchables::FindNearest(const Vec3& point) const {
    Touchable3D* best = nullptr;
    // Squared distances avoid a root per candidate: a MaxDistance of 100 starts the bound at
    // 10000. The comparison below is strict, so a receiver exactly at the limit is refused and, at
    // equal distance, the earlier candidate stays.
    float bestSqr = MaxDistance * MaxDistance;
    for (const Handle<Touchable3D>& handle : _touchables) {
        Touchable3D* touchable = handle.Get();
        if (!touchable || !touchable->IsEnabled()) continue;
        float sqr = (touchable->GetTestPoint(point).XY() - point.XY()).SqrLength();
        if (sqr >= bestSqr) continue;
        best = touchable;
        bestSqr = sqr;
        // Nothing can be nearer than zero, so among receivers whose test point coincides with the
        // touch, the one with the lowest whole z wins.
        if (Approximately(sqr, 0)) break;
    }
    return best;
}

void UserControl_DragTouchables::TouchBegan(const Vec3& point) {
    _currentTouchable.Reset();
    _touchInProgress = false;
    // The Command key turns the mouse into a second finger on a desktop; such a press drags nothing.
    if (Input::TouchCount() > maximumFingersOnScreen || Input::IsKeyHeld(Key::LeftCommand)) return;
    if (Touchable3D* candidate = FindNearest(point)) {
        _currentTouchable = candidate;
        _startTouchPos = point;
        _startTouchablePos = DragTarget::PositionOf(candidate->GetObject());
        candidate->state = 1;
        DragBegin.Raise(*this, *candidate, point);
        OnDragBegin.Invoke();
    }
    // Set even when no receiver was near enough, so this flag alone does not mean that something
    // is being dragged; CurrentTouchable() tells that.
    _touchInProgress = true;
}

void UserControl_DragTouchables::TouchMove(const Vec3& point) {
    Touchable3D* current = _currentTouchable.Get();
    if (!current || !current->IsEnabled()) return;
    current->state = 1;
    // The offset is taken from the start of the touch and scaled as a whole: with sensitivity 2, a
    // finger 30 units to the right puts the object 60 units from its start.
    Vec3 offset = (point - _startTouchPos) * sensitivity;
    if (constrainX) offset.x = 0;
    if (constrainY) offset.y = 0;
    DragTarget::MoveTo(current->GetObject(), _startTouchablePos + offset);
    Drag.Raise(*this, *current, point);
}

void UserControl_DragTouchables::TouchEnd(const Vec3& point) {
    if (Touchable3D* current = _currentTouchable.Get()) {
        // A receiver switched off mid-drag (pulled into a place) is no longer dragged either, but
        // its listeners hear nothing more of it.
        current->state = 0;
        if (current->IsEnabled()) {
            DragEnd.Raise(*this, *current, point);
            OnDragEnd.Invoke();
        }
    }
    // Reset after the events, so DragEnd listeners can still read the receiver through
    // CurrentTouchable().
    _currentTouchable.Reset();
    _touchInProgress = false;
}

} // namespace rb
