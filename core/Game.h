#pragma once

#include "core/GameState.h"
#include "core/LevelInfo.h"
#include "core/Settings.h"
#include "core/UnlockedBuild.h"
#include "engine/events/Event.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/vantrel/VantrelLanguage.h"

#include <memory>
#include <optional>
#include <string>

namespace rb {

class LevelManager;
class SceneOperation;
class UserProgress;

// The level hub of the main scene: the level state machine, level loading beside the main scene,
// the static events every level component listens to, and the play-day counter.
class Game : public Component {
public:
    // Test and marketing mode (shared with the catalogue).
    static inline bool& UnlockedBuild = rb::UnlockedBuild;

    static inline Event<LevelInfo&> BeforeNewLevelLoad;
    static inline Event<LevelInfo&> AfterNewLevelLoaded;
    static inline Event<LevelInfo&> LevelFailed;
    static inline Event<LevelInfo&> LevelCompleted;
    static inline Event<LevelInfo&> LevelCompletedAnimationStarted;
    static inline Event<int> ReviveWithExtraMoves; // nothing raises or handles it
    static inline Event<> ShowSkip;                // nothing raises or handles it
    static inline Event<> ShowHints;
    static inline Event<> HideHints;
    // Screen pixels, origin at the bottom left.
    static inline Event<Vec2> PointerDown;
    static inline Event<Vec2> PointerUp;
    static inline Event<Vec2> PointerMove;
    // World points with z = 0.
    static inline Event<Vec3> PointerDownWorldPos;
    static inline Event<Vec3> PointerUpWorldPos;
    static inline Event<Vec3> PointerMoveWorldPos;

    static Game* Instance() { return instance.Get(); }

    std::shared_ptr<LevelManager> Levels;
    std::shared_ptr<LevelInfo> CurrentLevelInfo;
    std::shared_ptr<const rb::Settings> Settings;
    GameState CurrentState = GameState::LevelIsLoading;

    static void OnPointerDown(Vec2 p) { PointerDown.Raise(p); }
    static void OnPointerMove(Vec2 p) { PointerMove.Raise(p); }
    static void OnPointerUp(Vec2 p) { PointerUp.Raise(p); }
    static void OnPointerDownWorldPos(Vec2 p) { PointerDownWorldPos.Raise({p.x, p.y, 0}); }
    static void OnPointerMoveWorldPos(Vec2 p) { PointerMoveWorldPos.Raise({p.x, p.y, 0}); }
    static void OnPointerUpWorldPos(Vec2 p) { PointerUpWorldPos.Raise({p.x, p.y, 0}); }
    static void OnShowHints() { ShowHints.Raise(); }
    static void OnHideHints() { HideHints.Raise(); }
    static void OnShowSkip() { ShowSkip.Raise(); }
    static void CallEvent_ReviveWithExtraMoves(int moves) { ReviveWithExtraMoves.Raise(moves); }

    // The state machine's only entry. Unforced, a change to the current state does nothing; once a
    // level is won or lost, only a forced change (a new load) leaves that state.
    void ChangeGameState(GameState newState, bool force);
    // Confetti, LevelCompletedAnimationStarted, and the win after `delay` seconds.
    void CompleteLevelWithDelay(float delay);
    void RestartCurentLevel(bool showInterstitial);
    void LoadNextLevel();
    // With categories on and no level, back to the category screen.
    void LoadLevelByInfo(std::optional<LevelInfo> level);
    void SkipLevelWithoutAd();
    void UnloadLevelSceneAsyncIfNeeded();
    void LoadPrevLevel();
    void LoadLevelByName(const std::string& lvl_name);
    // The step-wise load; start it on the hub with StartRoutine.
    Routine LoadLevel(std::shared_ptr<LevelInfo> level);

    static bool SupportedLanguage(VantrelLanguage language);
    static bool SupportedSubtitlesLanguage(VantrelLanguage language);
    // The debug language cycle.
    void ChangeLocalisation();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AfterLoad();
    // The next level of the road, through the advert-level offer when due; after a win also through
    // the rate prompt and the win interstitial.
    void GoToNextLevel(bool afterWin);
    // The way on when the HUD cannot show `screen`: the plain level list, with the error logged.
    void PlayPlainListInstead(const char* screen);
    // Logged, counted in analytics and passed over for the next level, so a broken scene never
    // leaves the player on an empty screen.
    void OnLevelLoadFailed(const LevelInfo& level, const std::string& error);
    static void AdvancePlayDay(UserProgress& store);
    void StartLoad(std::shared_ptr<LevelInfo> level);
    static void PlayWinConfetti();
    static void HideOverlay(float seconds);
    int NextLevelNumber() const;

    int _languageIDx = 0;
    // Each load gets a number; an older load still running gives way to a newer one.
    int loadGeneration = 0;
    // The latest level scene load, which a newer load waits for before it unloads the scene.
    std::shared_ptr<SceneOperation> levelLoad;
    static inline Handle<Game> instance;
};

} // namespace rb
