/*
 * Takes a level from choice to result: picks it, loads its scene beside the main one, moves the
 * state machine and raises the static events. Loads requested here pass through StartLoad into the
 * LoadLevel routine, which ends in AfterLoad or, on failure, in OnLevelLoadFailed and another
 * level. CurrentLevelInfo is shared by these steps and is set before the load events go out. Awake
 * must run before Start, since it initialises the catalogue that Start asks for a level.
 */
#include "core/Game.h"

#include "core/CurrentLanguageCode.h"
#include "core/EffectsManager.h"
#include "core/HapticGate.h"
#include "core/LevelHud.h"
#include "core/LevelManager.h"
#include "core/SaturatingIncrement.h"
#include "core/SplashScreen.h"
#include "core/UserProgress.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneOperation.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/vantrel/Vantrel.h"
#include "engine/vantrel/VantrelApp.h"

namespace rb {

namespace {
constexpr int kLevelTiles = 100; // a category holds at most this many levels

VantrelAnalytics& Analytics() { return Vantrel::Instance().Analytics(); }
const VantrelGameConfig& Remote() { return Vantrel::Instance().GameConfig(); }
} // namespace

// Two requests start two instances from the pool when two are free; without the effects service
// the win simply goes on.
void Game::PlayWinConfetti() {
    EffectsManager* effects = EffectsManager::Instance();
    if (!effects) return;
    effects->PlayEffect(FXType::Confeti);
    effects->PlayEffect(FXType::Confeti);
}

void Game::HideOverlay(float seconds) { SplashScreen::Hide(seconds); }

int Game::NextLevelNumber() const { return Levels ? Levels->NextLevelNumberInGameUI() : 1; }

void Game::Awake() {
    instance = this;
    // Remote configuration can switch this mode on but not off: a flag already set is left alone.
    if (!UnlockedBuild) UnlockedBuild = Remote().unlocked_build > 0;
    Vantrel::Instance().Ads().ShowBanner();
    Device::SetKeepScreenAwake(true);
    Time::SetTargetFrameRate(60);
    if (Levels) Levels->Init();
    Random::InitState(static_cast<uint32_t>(WallClock::Milliseconds()));
    Tweens::Instance().SetCapacity(2000);

    UserProgress& store = UserProgress::Instance();
    // A play day of 0 or less means counting has not begun, so the first run becomes day 1.
    if (store.PlayDay() <= 0) {
        store.SetPlayDay(1);
        store.SetLastDayRewardTimestamp(store.Now());
    } else if (store.TicksSinceLastDayReward() >= store.DayInterval) {
        // After three intervals away on day 4, the player is on day 5, not 7.
        AdvancePlayDay(store); // once, however many days have passed
    }
    store.SetLastPlayTime(store.Now());
    store.SaveToDisk();
}

// The new interval starts now, not where the last one ended, so time beyond it is dropped. The
// caller saves to disk.
void Game::AdvancePlayDay(UserProgress& store) {
    store.SetPlayDay(SaturatingIncrement(store.PlayDay()));
    store.SetLastDayRewardTimestamp(store.Now());
}

void Game::OnDestroy() {
    // Cleared only while it still points here, so an old hub's destruction cannot erase a newer
    // one registered in Awake.
    if (instance.Get() == this) instance.Reset();
}

void Game::Start() {
    if (Levels) {
        SceneManager& scenes = Engine::Instance().Scenes();
        if (scenes.SceneCount() > 1) {
            // A level scene is already open beside the main scene: play it.
            CurrentLevelInfo = std::make_shared<LevelInfo>(
                Levels->CreateLevelInfoForEditorLevel(scenes.GetSceneAt(1)->Name()));
            BeforeNewLevelLoad.Raise(*CurrentLevelInfo);
            Tweens::Instance().CancelAll();
            AfterLoad();
        } else if (Levels->CategoriesEnabled()) {
            LevelHud* hud = LevelHud::Current();
            if (hud) {
                // The tiles and the large category screen are set up before ShowCategoryScreen is
                // asked for below.
                hud->PrepareLevelTiles(kLevelTiles);
                hud->InitLargeCategoryScreen();
            }
            if (!hud || !hud->ShowCategoryScreen()) PlayPlainListInstead("the category screen");
        } else {
            LoadLevelByInfo(Levels->GetNextLevelToPlay());
        }
    }
    Analytics().ApplicationLoaded();
}

void Game::Update() {
    UserProgress& store = UserProgress::Instance();
    if (store.PlayDay() > 0 && store.GetSecondsBeforeNextPlayDay() == 0) {
        AdvancePlayDay(store);
        store.SaveToDisk();
    }
}

void Game::ChangeGameState(GameState newState, bool force) {
    if (!force) {
        if (newState == CurrentState) return;
        // A won level cannot be lost afterwards, nor a lost one won, until the next load.
        if (CurrentState == GameState::LevelCompleted || CurrentState == GameState::LevelFailed) return;
    }
    // Set before the events go out, so a handler already sees the new state, and its own unforced
    // attempt at the opposite result is refused.
    CurrentState = newState;
    // Without a level the state still changes, but nothing is reported or raised.
    if (!CurrentLevelInfo) return;
    LevelInfo& level = *CurrentLevelInfo;
    if (newState == GameState::LevelFailed) {
        Analytics().LevelFailed(level.analyticsTag, NextLevelNumber(), 0);
        LevelFailed.Raise(level);
        HapticGate::Haptic(HapticType::LightImpact);
    } else if (newState == GameState::LevelCompleted) {
        // The level number is read before the catalogue records the win, which may move it on.
        Analytics().LevelCompleted(level.analyticsTag, NextLevelNumber(), 0);
        // Recorded ahead of the event, so listeners that query the catalogue find this win in it.
        if (Levels) Levels->LevelCompleted(level);
        LevelCompleted.Raise(level);
        HapticGate::Haptic(HapticType::LightImpact);
    }
}

void Game::CompleteLevelWithDelay(float delay) {
    PlayWinConfetti();
    if (CurrentLevelInfo) LevelCompletedAnimationStarted.Raise(*CurrentLevelInfo);
    // Unforced, so if the level is lost during the delay the late win is dropped.
    DelayedCallFor(*this, delay, [this] { ChangeGameState(GameState::LevelCompleted, false); });
}

void Game::RestartCurentLevel(bool showInterstitial) {
    if (showInterstitial || Remote().show_ads_on_failed > 0)
        Vantrel::Instance().Ads().ShowInterstitial(VantrelApp::AD_INTERSTITIAL_FAIL);
    // The same LevelInfo object is loaded again, so whatever was changed in it during play carries
    // over.
    StartLoad(CurrentLevelInfo);
}

void Game::LoadNextLevel() { GoToNextLevel(true); }

void Game::GoToNextLevel(bool afterWin) {
    if (!Levels) return;
    std::optional<LevelInfo> info = Levels->GetNextLevelToPlay();
    if (info && info->adLevel && !info->IsAdForLevelWatched()) {
        // The level scene is sent away first, so the offer does not stand over the old level.
        UnloadLevelSceneAsyncIfNeeded();
        LevelHud* hud = LevelHud::Current();
        if (hud && hud->ShowAdLevelOffer(*info))
            HideOverlay(0.25f);
        else
            PlayPlainListInstead("the advert-level offer");
        return;
    }
    // One threshold governs both the prompt and the interstitial: at a setting of 10, next level 9
    // shows neither, while 10 and later request both.
    if (afterWin && CurrentLevelInfo && NextLevelNumber() >= Remote().rateus_popup_level) {
        Vantrel::Instance().ShowCustomRateUs(0);
        Vantrel::Instance().Ads().ShowInterstitial(VantrelApp::AD_INTERSTITIAL_WIN);
    }
    LoadLevelByInfo(info);
}

// An empty value means a return to the category screen with categories on, and an empty catalogue
// otherwise. The level moves into shared ownership because the load routine outlives this call.
void Game::LoadLevelByInfo(std::optional<LevelInfo> level) {
    bool categories = Levels && Levels->CategoriesEnabled();
    if (level) {
        StartLoad(std::make_shared<LevelInfo>(std::move(*level)));
    } else if (categories) {
        UnloadLevelSceneAsyncIfNeeded();
        LevelHud* hud = LevelHud::Current();
        if (hud && hud->ShowCategoryScreen())
            HideOverlay(0.25f);
        else
            PlayPlainListInstead("the category screen");
    } else {
        Log::Error("Game: there is no level to load (is the level list empty?)");
    }
}

// Levels is used unchecked, as callers come here only after finding it set. The catalogue switches
// to the plain list before it is asked for a level, so the answer comes from that list. Going
// straight to LoadLevelByInfo also keeps the advert-level offer from being tried again.
void Game::PlayPlainListInstead(const char* screen) {
    Log::Error("Game: the HUD cannot show {}; playing the plain level list instead", screen);
    Levels->UsePlainList();
    LoadLevelByInfo(Levels->GetNextLevelToPlay());
}

void Game::SkipLevelWithoutAd() {
    // Recorded before the next level is chosen, so the choice can take the skip into account.
    if (Levels && CurrentLevelInfo) Levels->LevelSkipped(*CurrentLevelInfo);
    LoadNextLevel();
}

void Game::UnloadLevelSceneAsyncIfNeeded() {
    SceneManager& scenes = Engine::Instance().Scenes();
    // Acts only with exactly one scene beside the main one. The unload is not awaited; LoadLevel
    // copes with one still running.
    if (scenes.SceneCount() == 2) scenes.UnloadSceneAsync(scenes.GetSceneAt(1)->Name());
}

void Game::LoadPrevLevel() {
    if (UnlockedBuild && Levels && CurrentLevelInfo)
        StartLoad(std::make_shared<LevelInfo>(Levels->GetPrevLevel(*CurrentLevelInfo)));
}

// Only the scene name is filled in; the other fields, such as the analytics tag, keep their
// defaults.
void Game::LoadLevelByName(const std::string& lvl_name) {
    auto level = std::make_shared<LevelInfo>();
    level->sceneName = lvl_name;
    StartLoad(std::move(level));
}

// Null is stopped here because LoadLevel dereferences the level without a check.
void Game::StartLoad(std::shared_ptr<LevelInfo> level) {
    if (!level) {
        Log::Error("Game: asked to load no level");
        return;
    }
    StartRoutine(LoadLevel(std::move(level)));
}

// Each wait is followed by a generation check, because another load may start while this one is
// suspended. If load 1 is waiting when load 2 begins, load 1 wakes, finds 1 against 2 and leaves
// without touching the scenes or the state.
Routine Game::LoadLevel(std::shared_ptr<LevelInfo> level) {
    int generation = ++loadGeneration;
    CurrentLevelInfo = level;
    // Forced, because a won or lost level refuses ordinary changes.
    ChangeGameState(GameState::LevelIsLoading, true);
    // Raised before any unloading here, so listeners can let go of the old level first.
    BeforeNewLevelLoad.Raise(*level);
    Tweens::Instance().CancelAll();

    SceneManager& scenes = Engine::Instance().Scenes();
    // An older load still bringing its scene in: let it land, then unload it with the others.
    while (levelLoad && !levelLoad->IsDone()) {
        co_await WaitFor(levelLoad);
        if (generation != loadGeneration) co_return;
    }
    // Scenes go from the last index down to 1, leaving the main scene at index 0.
    while (scenes.SceneCount() > 1) {
        auto unload = scenes.UnloadSceneAsync(scenes.GetSceneAt(scenes.SceneCount() - 1)->Name());
        // A scene already on its way out (an earlier load's unload) fails at once: let it go.
        if (unload->HasFailed())
            co_await NextFrame();
        else
            co_await WaitFor(unload);
        if (generation != loadGeneration) co_return; // a newer load took over
    }
    // Placed after the unloads, when the old scenes no longer hold their assets.
    Assets::UnloadUnusedAssets();
    std::shared_ptr<SceneOperation> load = scenes.LoadSceneAsync(level->sceneName, LoadSceneMode::Additive);
    // Stored before the wait, so a newer load can find this operation and let it finish.
    levelLoad = load;
    co_await WaitFor(load);
    // A newer load took over; it unloads this scene.
    if (generation != loadGeneration) co_return;
    if (load->HasFailed()) {
        OnLevelLoadFailed(*level, load->Error());
        co_return;
    }
    AfterLoad();
}

void Game::OnLevelLoadFailed(const LevelInfo& level, const std::string& error) {
    Log::Error("Game: level scene \"{}\" did not load: {}; going on to the next level", level.sceneName,
               error);
    Analytics().Event("level_load_failed", level.sceneName);
    if (!Levels) return;
    // Marked before the next level is chosen, so the catalogue can pass over this scene. The false
    // below skips the rate prompt and the win interstitial.
    Levels->MarkLoadFailed(level.sceneName);
    GoToNextLevel(false);
}

// Needs CurrentLevelInfo set. Listeners run while the state is still LevelIsLoading; play opens
// only after they return.
void Game::AfterLoad() {
    AfterNewLevelLoaded.Raise(*CurrentLevelInfo);
    ChangeGameState(GameState::LevelIsWaiting, true);
    Analytics().LevelStarted(CurrentLevelInfo->analyticsTag, NextLevelNumber());
}

bool Game::SupportedLanguage(VantrelLanguage language) {
    switch (language) {
    case VantrelLanguage::Chinese:
    case VantrelLanguage::English:
    case VantrelLanguage::French:
    case VantrelLanguage::German:
    case VantrelLanguage::Italian:
    case VantrelLanguage::Japanese:
    case VantrelLanguage::Korean:
    case VantrelLanguage::Portuguese:
    case VantrelLanguage::Russian:
    case VantrelLanguage::Spanish:
    case VantrelLanguage::ChineseSimplified:
    case VantrelLanguage::ChineseTraditional:
        return true;
    default:
        return false;
    }
}

bool Game::SupportedSubtitlesLanguage(VantrelLanguage language) {
    return language != VantrelLanguage::English && SupportedLanguage(language);
}

// Moves one step through the ten languages, wrapping at the end: Korean at 8 goes to Chinese at 9,
// and Chinese goes to English at 0. A current language outside the list, such as Hindi, leaves the
// remembered index in place, so the step starts from there. The count 10 must match the array. The
// level reloads after the change, so its scene starts in the new language.
void Game::ChangeLocalisation() {
    static constexpr VantrelLanguage cycle[] = {VantrelLanguage::English, VantrelLanguage::Russian,
                                                VantrelLanguage::French,  VantrelLanguage::Spanish,
                                                VantrelLanguage::German,  VantrelLanguage::Portuguese,
                                                VantrelLanguage::Italian, VantrelLanguage::Japanese,
                                                VantrelLanguage::Korean,  VantrelLanguage::Chinese};
    VantrelLanguage current = Vantrel::Instance().Localisation().CurrentLanguage();
    for (int i = 0; i < 10; ++i)
        if (cycle[i] == current) _languageIDx = i;
    _languageIDx = (_languageIDx + 1) % 10;
    Vantrel::Instance().Localisation().ChangeLanguage(cycle[_languageIDx]);
    RestartCurentLevel(true);
    if (CurrentLanguageCode* label = CurrentLanguageCode::Instance()) label->UpdateCode();
}

} // namespace rb
