/*
 * Decides how a level ends. Update polls the win conditions first and the failure conditions
 * second, and passes the outcome to LevelCompleted or LevelFailed, which can also be called
 * directly or after a delay. Both methods check and set the shared flags _completed and _failed,
 * so the first result stands, and each turns to the hub before invoking its own event list.
 */
#include "core/ImgLevel_CompleteMarker.h"

#include "core/Game.h"
#include "core/LevelManager.h"
#include "engine/time/Time.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/vantrel/Vantrel.h"

namespace rb {

namespace {
constexpr float kAutoRestartDelay = 1.5f;
}

void ImgLevel_CompleteMarker::Start() {
    // The single-marker fields are folded into the lists, because the checks read only the lists.
    if (completeMarker) completeMarkers.push_back(completeMarker);
    if (failedMarker) failedMarkers.push_back(failedMarker);
}

void ImgLevel_CompleteMarker::OnEnable() {
    showHints = Game::ShowHints.Subscribe([this] { GameOnShowHints(); });
}

void ImgLevel_CompleteMarker::OnDisable() { showHints.Reset(); }

void ImgLevel_CompleteMarker::Update() {
    // OnStart fires from the first Update instead of Start, and the flag is set first so that it
    // fires once.
    if (!_startCall) {
        _startCall = true;
        OnStart.Invoke();
    }
    if (_completed || _failed) return;
    if (IsLevelCompleted()) {
        _completedTime += Time::DeltaTime();
        // The comparison is strict: with neededCompleteTime 0, the first completed frame with a
        // positive delta time wins.
        if (_completedTime > neededCompleteTime) LevelCompleted();
    } else {
        _completedTime = 0;
    }
    // This still runs in the frame that won; the guard in LevelFailed then ignores the failure.
    if (IsLevelFailed()) LevelFailed();
}

bool ImgLevel_CompleteMarker::AreMarkersCompleted(
    const std::vector<Handle<ObjectWithCompleteState>>& list) const {
    // Without this, an unused completeMarkers2 would count as completed whenever completeIfAny is
    // off.
    if (list.empty()) return false;
    for (const auto& handle : list) {
        // A condition that is gone counts as not completed.
        const ObjectWithCompleteState* condition = handle.Get();
        bool done = condition && condition->IsCompleted();
        if (completeIfAny && done) return true;
        if (!completeIfAny && !done) return false;
    }
    return !completeIfAny;
}

bool ImgLevel_CompleteMarker::IsLevelCompleted() const {
    return AreMarkersCompleted(completeMarkers) || AreMarkersCompleted(completeMarkers2);
}

bool ImgLevel_CompleteMarker::IsLevelFailed() const {
    // One fulfilled condition is enough here, whatever completeIfAny says.
    for (const auto& handle : failedMarkers)
        if (const ObjectWithCompleteState* condition = handle.Get(); condition && condition->IsCompleted())
            return true;
    return false;
}

void ImgLevel_CompleteMarker::LevelCompleted() {
    if (_completed || _failed) return;
    _completed = true;
    if (Game* game = Game::Instance()) game->CompleteLevelWithDelay(completeControlsDelay);
    OnComplete.Invoke();
}

void ImgLevel_CompleteMarker::LevelFailed() {
    if (_completed || _failed) return;
    _failed = true;
    if (Game* game = Game::Instance()) {
        game->ChangeGameState(GameState::LevelFailed, false);
        // The hub owns the delayed restart, so it survives this level's scene going away.
        if (AutoRestartFailedLevel)
            DelayedCallFor(*game, kAutoRestartDelay, [] {
                // The hub is looked up again because it may be gone when the delay ends.
                if (Game* g = Game::Instance()) g->RestartCurentLevel(false);
            });
    }
    OnFail.Invoke();
}

void ImgLevel_CompleteMarker::LevelCompletedWithDelay(float delay) {
    DelayedCallFor(*this, delay, [this] { LevelCompleted(); });
}

void ImgLevel_CompleteMarker::LevelFailedWithDelay(float delay) {
    DelayedCallFor(*this, delay, [this] { LevelFailed(); });
}

void ImgLevel_CompleteMarker::Restart(bool trackFail) {
    Game* game = Game::Instance();
    if (!game) return;
    if (trackFail && game->CurrentLevelInfo)
        Vantrel::Instance().Analytics().LevelFailed(
            game->CurrentLevelInfo->analyticsTag, game->Levels ? game->Levels->NextLevelNumberInGameUI() : 1,
            0);
    game->RestartCurentLevel(false);
}

} // namespace rb
