/*
 * Turns pointer events into slices. A press records the start point and restarts the trail; from
 * there either the moves slice as the finger travels or the release makes a single slice,
 * depending on oneSlicePerTouch. Straight slices go through LinearSliceOrCut, which also raises
 * the events, while the polyline slice calls SpriteSlicer directly and raises none. Update only
 * draws the preview line from the positions the pointer handlers stored. The end of a level, won
 * or lost, switches the object off.
 */
#include "geometry/UserControl_Slicer.h"

#include "core/Game.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Object.h"
#include "engine/slicing/SpriteSlicer.h"

namespace rb {

namespace {
constexpr float kTrailZ = -100;
constexpr float kPreviewZ = -20;
constexpr float kTrailStep = 2; // finger travel between two trail slices
} // namespace

void UserControl_Slicer::Start() {
    if (!_sliceRenderer.Get()) _sliceRenderer = GetObject().GetComponentInChildren<TrailRenderer>(true);
    _mainCamera = Camera::Main();
    _line = GetObject().GetComponent<LineRenderer>();
}

void UserControl_Slicer::OnEnable() {
    // Each handler captures this, so the subscriptions must not outlive the component; OnDisable
    // resets all five.
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { PointerDown(p); });
    move = Game::PointerMoveWorldPos.Subscribe([this](Vec3 p) { PointerMove(p); });
    up = Game::PointerUpWorldPos.Subscribe([this](Vec3 p) { PointerUp(p); });
    completed = Game::LevelCompleted.Subscribe([this](LevelInfo&) { LevelEnded(); });
    failed = Game::LevelFailed.Subscribe([this](LevelInfo&) { LevelEnded(); });
}

void UserControl_Slicer::OnDisable() {
    down.Reset();
    move.Reset();
    up.Reset();
    completed.Reset();
    failed.Reset();
}

void UserControl_Slicer::PointerDown(const Vec3& p) {
    _startTouchPos = _currentTouchPos = p;
    _touchInProgress = true;
    _last = p.XY();
    if (TrailRenderer* trail = _sliceRenderer.Get()) {
        trail->GetTransform().SetPosition({p.x, p.y, kTrailZ});
        // Cleared before the press point is added, so position 0 is where this touch began;
        // PointerMove uses it as the chord's start.
        trail->Clear();
        trail->AddPosition({p.x, p.y, kTrailZ});
    }
}

void UserControl_Slicer::PointerMove(const Vec3& p) {
    _currentTouchPos = p;
    if (oneSlicePerTouch) return;
    TrailRenderer* trail = _sliceRenderer.Get();
    if (!trail) return;
    trail->GetTransform().SetPosition({p.x, p.y, kTrailZ});
    // The trail records where its object is; take the new point now so the chord reaches the finger.
    trail->AddPosition({p.x, p.y, kTrailZ});
    // Travel is measured straight from the last slice point, and _last stays put on a return here,
    // so short moves add up. From (0,0), a finger at (1.5,0) does nothing and one at (2.5,0)
    // slices.
    if (Vec2::Distance(p.XY(), _last) <= kTrailStep || trail->PositionCount() < 2) return;
    _last = p.XY();
    if (complexSlice) {
        _complexCut.points.clear();
        for (int i = 0; i < trail->PositionCount(); ++i)
            _complexCut.points.push_back(trail->GetPosition(i).XY());
        SpriteSlicer::CutAll(_complexCut);
    } else {
        LinearSliceOrCut(trail->GetPosition(0).XY(), trail->GetPosition(trail->PositionCount() - 1).XY());
    }
}

void UserControl_Slicer::PointerUp(const Vec3& p) {
    // A release without a press seen by this component has no valid start point and must not
    // slice.
    if (oneSlicePerTouch && _touchInProgress) LinearSliceOrCut(_startTouchPos.XY(), p.XY());
    _touchInProgress = false;
    if (TrailRenderer* trail = _sliceRenderer.Get()) trail->Clear();
}

bool UserControl_Slicer::LinearSliceOrCut(Vec2 a, Vec2 b) {
    _pair = {a, b};
    _cut.segment = _pair;
    _cut.size = cutSize;
    // Either call returns what it affected, and an empty result means nothing was hit, so no event
    // is raised.
    const bool cut = cutSlice ? !SpriteSlicer::CutAll(_cut).empty() : !SpriteSlicer::SliceAll(_pair).empty();
    if (cut) {
        OnSlice.Raise(a, b);
        OnSlice2.Invoke();
    }
    return cut;
}

void UserControl_Slicer::Update() {
    LineRenderer* line = _line.Get();
    if (!line || !oneSlicePerTouch) return;
    if (_touchInProgress) {
        line->SetPositions({{_startTouchPos.x, _startTouchPos.y, kPreviewZ},
                            {_currentTouchPos.x, _currentTouchPos.y, kPreviewZ}});
    } else {
        line->SetPositionCount(0);
    }
}

void UserControl_Slicer::LevelEnded() { GetObject().SetActive(false); }

} // namespace rb
