/*
 * Counts slices down and shows the result. The slicer's event reaches Sliced, which lowers the
 * count and sets a new target for the bar; Update then eases the bar toward that target and
 * rewrites the label when the count has changed. Completion follows the last slice after a delay.
 */
#include "geometry/SliceCounter.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "geometry/UserControl_Slicer.h"

#include <string>

namespace rb {

namespace {
constexpr float kBarEasing = 0.1f; // share of the remaining distance per frame
}

void SliceCounter::Start() {
    if (!text.Get()) text = GetObject().GetComponentInChildren<TextRenderer>(true);
    _initialSlicesToComplete = slicesToComplete;
    _targetProgress = 1;
}

void SliceCounter::OnEnable() {
    // The slicer may be enabled after this counter: subscribe by handle and re-check at Start.
    if (UserControl_Slicer* s = slicer.Get()) slice = s->OnSlice.Subscribe([this](Vec2, Vec2) { Sliced(); });
}

void SliceCounter::OnDisable() { slice.Reset(); }

// With 7 of 10 slices left the target is 0.7. A starting count of zero gives 0 instead of dividing
// by it.
void SliceCounter::UpdateProgress() {
    _targetProgress = _initialSlicesToComplete > 0 ? static_cast<float>(slicesToComplete) /
                                                         static_cast<float>(_initialSlicesToComplete)
                                                   : 0;
}

void SliceCounter::Sliced() {
    // Slices after the count has run out are ignored, so the delayed completion is scheduled once
    // per countdown.
    if (slicesToComplete <= 0) return;
    --slicesToComplete;
    if (slicesToComplete == 0) {
        ValueFor(*this, 0.0f, 1.0f, delayAfterLastCut).OnUpdate([this](float v, float) {
            if (Image* bar = progress.Get()) bar->fillAmount = v;
        });
        DelayedCallFor(*this, delayAfterLastCut, [this] {
            // The flag is set before the event, so a listener that asks IsCompleted gets true.
            _isCompleted = true;
            OnComplete.Invoke();
        });
    }
    UpdateProgress();
}

void SliceCounter::Update() {
    TextRenderer* label = text.Get();
    // A count raised above its start, say from 10 to 12, becomes the new full amount: the bar aims
    // at 1 again and the label changes colour.
    if (slicesToComplete > _initialSlicesToComplete) {
        if (label) label->SetColor(Color(1, 0, 1, 1));
        _initialSlicesToComplete = slicesToComplete;
        _targetProgress = 1;
    }
    // From 1 toward 0.7 the bar goes to 0.97, then 0.943; the step is per frame, not per second.
    if (Image* bar = progress.Get()) bar->fillAmount += (_targetProgress - bar->fillAmount) * kBarEasing;
    if (slicesToComplete != _showCount) {
        _showCount = slicesToComplete;
        if (label) {
            label->SetText(std::to_string(slicesToComplete));
            // Showing the object again replays its appearing animation.
            label->GetObject().SetActive(false);
            label->GetObject().SetActive(true);
        }
    }
}

} // namespace rb
