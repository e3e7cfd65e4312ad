#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/events/Subscription.h"
#include "engine/scene/EventList.h"
#include "fluid/FluidCheckpoints.h"

namespace rb {

// Coverage of a sprite by fluid as a completion condition: a grid over the sprite's opaque pixels,
// laid out in world space at start, that the particles of every enabled fluid erase.
class SpriteFluidCheckpoints : public ObjectWithCompleteState {
public:
    int interval = 10; // grid step, world units
    float alphaCutout = 0.5f;
    int completePercent = 100;
    EventList OnComplete;

    float Progress() const { return _checkpoints.Progress(); }
    int ProgressInPercents() const { return _checkpoints.ProgressInPercents(); }
    bool IsCompleted() const override { return ProgressInPercents() >= completePercent; }
    // The remaining points as hint dots.
    void DrawHintPoints() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterFluidComponents();
    void BuildGrid();

    FluidCheckpoints _checkpoints{5};
    bool _showHints = false;
    Subscription show, hide;
};

} // namespace rb
