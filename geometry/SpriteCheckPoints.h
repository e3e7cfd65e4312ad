#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/events/Subscription.h"
#include "engine/scene/EventList.h"
#include "geometry/Checkpoints.h"

#include <vector>

namespace rb {

class Collider2D;

// Coverage of a sprite as a completion condition: a grid over the sprite's opaque pixels that the
// covering colliders consume every frame (automatic), or that is measured on request (manual).
class SpriteCheckPoints : public ObjectWithCompleteState {
public:
    int interval = 10; // grid step, the sprite's local units
    float alphaCutout = 0.5f;
    Handle<Collider2D> checkCollider;
    std::vector<Handle<Collider2D>> checkColliders;
    bool manualMode = false;
    bool showHints = true;
    float completeRate = 0.99f;
    bool HorizontalOrder = false;
    EventList OnComplete;

    Checkpoints& GetCheckpoints() { return _checkpoints; }
    float Progress() const { return _checkpoints.Progress(); }
    int ProgressInPercents() const { return _checkpoints.ProgressInPercents(); }
    void UpdateManualModeProgress();
    float ManualProgress() const { return _manualProgressInPercents; }
    bool IsCompleted() const override;
    // The remaining points as hint dots, while showHints is set and the condition does not hold.
    void DrawHintPoints() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterDrawingComponents();
    void BuildGrid();

    Checkpoints _checkpoints;
    bool _showHints = false;
    float _manualProgressInPercents = 0; // a share from 0 to 1
    std::vector<const Collider2D*> _measured;
    Subscription show, hide;
};

} // namespace rb
