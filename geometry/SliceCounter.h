#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/events/Subscription.h"
#include "engine/scene/EventList.h"

namespace rb {

class Image;
class TextRenderer;
class UserControl_Slicer;

// Allows or demands a number of slices: counts the slicer's reports down, shows the count and a
// draining bar, and holds delayAfterLastCut seconds after the last one.
class SliceCounter : public ObjectWithCompleteState {
public:
    Handle<Image> progress;
    Handle<TextRenderer> text; // the first among the children at start when unset
    Handle<UserControl_Slicer> slicer;
    int slicesToComplete = 10;
    EventList OnComplete;
    float delayAfterLastCut = 2;

    bool IsCompleted() const override { return _isCompleted; }
    void UpdateProgress();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterGeometryComponents();
    void Sliced();

    int _initialSlicesToComplete = 0;
    float _targetProgress = 1;
    bool _isCompleted = false;
    int _showCount = 0;
    Subscription slice;
};

} // namespace rb
