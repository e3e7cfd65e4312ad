#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/events/Subscription.h"
#include "engine/scene/EventList.h"

#include <vector>

namespace rb {

// The level's arbiter: polls its completion and failure conditions every frame and ends the level
// once through the hub. A completion list must hold for longer than neededCompleteTime without a
// break; a win and a failure in the same frame count as a win.
class ImgLevel_CompleteMarker : public Component {
public:
    Handle<ObjectWithCompleteState> completeMarker;
    Handle<ObjectWithCompleteState> failedMarker;
    std::vector<Handle<ObjectWithCompleteState>> completeMarkers;
    std::vector<Handle<ObjectWithCompleteState>> completeMarkers2;
    std::vector<Handle<ObjectWithCompleteState>> failedMarkers;
    float neededCompleteTime = 0;    // seconds
    float completeControlsDelay = 1; // seconds, the win delay
    EventList OnStart;
    EventList OnComplete;
    EventList OnFail;
    EventList OnShowHint;
    bool completeIfAny = false;
    bool AutoRestartFailedLevel = true;

    void LevelCompleted();
    void LevelFailed();
    void LevelCompletedWithDelay(float delay);
    void LevelFailedWithDelay(float delay);
    // With trackFail, the level-failed analytics event goes out first (no state change).
    void Restart(bool trackFail);
    bool IsLevelCompleted() const;
    bool IsLevelFailed() const;
    bool AreMarkersCompleted(const std::vector<Handle<ObjectWithCompleteState>>& list) const;
    void GameOnShowHints() { OnShowHint.Invoke(); }

    bool IsReportedCompleted() const { return _completed; }
    bool IsReportedFailed() const { return _failed; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _failed = false;
    bool _completed = false;
    float _completedTime = 0;
    bool _startCall = false;
    Subscription showHints;
};

} // namespace rb
