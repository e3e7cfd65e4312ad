/*
 * Drives the in-level buttons from the game's level events and carries the player between levels
 * and menus. A load resets the per-level state, the loaded level recolours and shows the buttons,
 * and a win brings up the next button, whose press leads to a gift, a category popup or the next
 * level. Menu changes run under a white overlay, so the old view is swapped out while it is
 * covered. Adverts and fades finish later, so their callbacks mostly check that the HUD still
 * exists, and for hints and skips that the level is still being played.
 */
#include "screens/HUD.h"

#include "core/BgColors.h"
#include "core/Game.h"
#include "core/LevelManager.h"
#include "core/OrvanneCrossPromo.h"
#include "core/ShowOnlyInUnlockedBuild.h"
#include "core/SplashScreen.h"
#include "core/UserProgress.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/platform/Reachability.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneQueries.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"
#include "engine/vantrel/VantrelApp.h"
#include "screens/CategoriesScreen.h"
#include "screens/DailyBonus.h"
#include "screens/GiftScreen.h"
#include "screens/LevelsScreen.h"
#include "screens/SettingsButton.h"
#include "screens/SpecialLevelScreen.h"
#include "screens/UnlockCategoryPopup.h"

namespace rb {

namespace {
constexpr float kMenuFade = 0.25f;   // each way between menus, and between a menu and a level
constexpr float kLevelFade = 0.5f;   // the step to the next level, and a loaded level's fade-out
constexpr float kToggleEvery = 0.5f; // the three-finger toggle, at most this often

VantrelAdverts& Ads() { return Vantrel::Instance().Ads(); }

// An empty handle is passed over, so a button that is not assigned needs no check at the call.
void SetShown(const Handle<Object>& object, bool shown) {
    if (Object* o = object.Get()) o->SetActive(shown);
}

bool IsShown(const Handle<Object>& object) {
    Object* o = object.Get();
    return o && o->IsActiveSelf();
}

// Reads as off while the game or its level manager does not exist yet.
bool CategoriesOn() {
    Game* game = Game::Instance();
    return game && game->Levels && game->Levels->CategoriesEnabled();
}
} // namespace

CategoriesScreen* HUD::GetCategoriesScreen() const { return CategoriesScreenBig.Get(); }

// A screen counts only when its whole parent chain is active, so one left switched on under a
// hidden parent does not block touches.
bool HUD::Disable3DTouches() const {
    auto up = [](Component* screen) { return screen && screen->GetObject().IsActiveInHierarchy(); };
    return up(CategoriesScreenBig.Get()) || up(levelsScreen.Get()) || up(UnlockCategory.Get()) ||
           up(SpecialLevel.Get()) || up(GiftScreen::Instance()) || up(DailyBonus::Instance());
}

void HUD::Awake() {
    instance = this;
    if (CanvasScaler* scaler = GetComponent<CanvasScaler>()) refResolution = scaler->referenceResolution;
    // At least 1 each way, which keeps the divisions below from dividing by zero.
    const float width = static_cast<float>(std::max(Input::ScreenWidth(), 1));
    const float height = static_cast<float>(std::max(Input::ScreenHeight(), 1));
    isIphoneX = height / width > 1.8f;
    // Both figures compare the screen with the reference size. With a 320 x 568 reference, a 1125
    // x 2436 screen has a ratio of about 2.17, so it counts as tall, hudScaleRatio is about 1.22
    // and hudScaleFromReference about 0.28.
    hudScaleRatio = (height / width) / (refResolution.y / refResolution.x);
    hudScaleFromReference = refResolution.x / width;
    if (CanvasScaler* scaler = GetComponent<CanvasScaler>())
        scaler->matchWidthOrHeight = isIphoneX ? 0.f : 1.f;
    if (OrvanneCrossPromo* promo = crossPromo.Get()) promo->Init();
    if (UnlockCategoryPopup* popup = UnlockCategory.Get()) popup->Init();
    SetShown(nextButton, false);
    SetShown(skipButton, false);
}

void HUD::Start() {
    if (DailyBonus* bonus = DailyBonus::Instance()) bonus->ShowIfNeeded();
}

void HUD::OnApplicationPause(bool paused) {
    if (paused) return;
    // Reached only on coming back to the foreground, since the bonus may have fallen due while the
    // game was paused.
    if (DailyBonus* bonus = DailyBonus::Instance()) bonus->ShowIfNeeded();
}

void HUD::OnDestroy() {
    // Cleared only if it still points here: another HUD that woke in the meantime has put itself
    // in this place and must keep it.
    if (instance.Get() == this) instance.Reset();
}

// The callbacks hold a plain pointer to this HUD, so the subscriptions live in members and
// OnDisable drops them. Without that, an event could reach a disabled or destroyed HUD.
void HUD::OnEnable() {
    SetCurrent(this);
    beforeLoad =
        Game::BeforeNewLevelLoad.Subscribe([this](LevelInfo& level) { OnBeforeNewLevelLoad(level); });
    afterLoad = Game::AfterNewLevelLoaded.Subscribe([this](LevelInfo&) { OnAfterNewLevelLoaded(); });
    completedAnimation =
        Game::LevelCompletedAnimationStarted.Subscribe([](LevelInfo&) { Game::OnHideHints(); });
    completed = Game::LevelCompleted.Subscribe([this](LevelInfo&) { OnLevelCompleted(); });
}

void HUD::OnDisable() {
    if (Current() == this) SetCurrent(nullptr);
    beforeLoad.Reset();
    afterLoad.Reset();
    completedAnimation.Reset();
    completed.Reset();
}

void HUD::OnBeforeNewLevelLoad(const LevelInfo& level) {
    SetShown(nextButton, false);
    if (OrvanneCrossPromo* promo = crossPromo.Get()) {
        promo->Hide();
        promo->ResetToDefaults();
    }
    // Taken before the level can add points; GoOnAfterWin compares it with the total after the win
    // to find a newly unlocked category.
    _noxelPointsBeforeLevel = UserProgress::Instance().NoxelPoints();
    // Bought hints belong to their level: a restart keeps them, another level does not.
    if (level.sceneName != _hintWasShown) _hintWasShown.clear();
    loadingScene = level.sceneName;
    // A next request left over from the old level must not fire on this one, and the new level
    // must be able to go on again.
    nextAfterBooking = false;
    goingOn = false;
}

// Without a marker, or when the marker has no sprite, white is the colour that gets judged.
bool HUD::IsLevelHasDarkBg() {
    Color background = Color::White();
    if (BgColors* marker = SceneQueries::FindFirst<BgColors>())
        if (SpriteRenderer* sprite = marker->GetComponent<SpriteRenderer>()) background = sprite->color;
    return BgColors::IsDark(background);
}

// An empty face leaves the button's present sprite in place, so a missing asset does not blank it.
void HUD::SetFace(const Handle<Object>& button, const UiSpriteRef& face) {
    Object* o = button.Get();
    if (!o || face.IsEmpty()) return;
    if (Image* image = o->GetComponent<Image>()) image->sprite = face;
}

void HUD::OnAfterNewLevelLoaded() {
    const bool dark = IsLevelHasDarkBg();
    Game* game = Game::Instance();
    if (Text* number = levelNumber.Get(); number && game && game->Levels) {
        number->SetText(Format("#{}", game->Levels->NextLevelNumberInGameUI()));
        number->color = dark ? levelNumberColorBright : levelNumberColorDark;
    }
    // The menu button and the gear are tinted, while the hint and skip buttons swap whole sprites
    // for the same choice.
    const Color settingsColor = dark ? settingsColorForDarkBG : Color::Black();
    if (Object* menu = menuButton.Get())
        if (Image* image = menu->GetComponent<Image>()) image->color = settingsColor;
    if (SettingsButton* gear = settingsButton.Get()) gear->SetColor(settingsColor);
    SetFace(hintsButton, dark ? hintsWhite : hintsBlack);
    SetFace(skipButton, dark ? skipWhite : skipBlack);

    // Clears what an advert request on the previous level may have left behind: its callback does
    // not restore the buttons once that level is gone. Skip stays hidden until hints are shown or
    // the level reports that it has none.
    SetShown(adLoadingMark, false);
    SetShown(hintsButton, true);
    SetShown(skipButton, false);
    if (SettingsButton* gear = settingsButton.Get()) gear->CloseWithoutAnimation();

    // Copied for the callback, because another load would overwrite loadingScene. Hints bought
    // before a restart come back here without a second advert.
    const std::string scene = loadingScene;
    SplashScreen::Hide(kLevelFade, [this, scene] {
        if (!_hintWasShown.empty() && _hintWasShown == scene) ShowHints();
    });
    // One of the two stands in the level: the menu button with categories, the settings gear
    // without them.
    const bool categories = CategoriesOn();
    SetShown(menuButton, categories);
    if (SettingsButton* gear = settingsButton.Get()) gear->GetObject().SetActive(!categories);
}

void HUD::OnLevelCompleted() {
    if (OrvanneCrossPromo* promo = crossPromo.Get()) promo->Show();
    // A won level gives up its bought hints, so playing it again starts without them.
    _hintWasShown.clear();
    SetShown(nextButton, true);
    // The flag is cleared before the call, so one early request goes on once. The state must
    // already be LevelCompleted here, or OnNextButtonClick would only set the flag again.
    if (std::exchange(nextAfterBooking, false)) OnNextButtonClick();
}

void HUD::OnNextButtonClick() {
    Game* game = Game::Instance();
    // goingOn swallows further presses while the fade to the next level is running; the next load
    // clears it.
    if (!game || !game->Levels || goingOn) return;
    // A script that ends its level early asks before the win is booked: go on once it is, or the
    // load would drop the pending booking.
    if (game->CurrentState != GameState::LevelCompleted) {
        nextAfterBooking = true;
        return;
    }
    SetShown(nextButton, false);
    GoOnAfterWin();
}

// Picks one follow-up, in order: gift screen, category popup, next level. It uses the game and its
// level manager unchecked, so call it only after OnNextButtonClick has tested both.
void HUD::GoOnAfterWin() {
    Game* game = Game::Instance();
    LevelManager& levels = *game->Levels;
    const std::string& scene = game->CurrentLevelInfo ? game->CurrentLevelInfo->sceneName : std::string();
    // A completion count of 0 or 1 can bring the gift; from 2 on, a replayed level goes straight
    // to the category check.
    if (levels.GetLevelCompletedTimes(scene) <= 1 &&
        Vantrel::Instance().GameConfig().enable_gift_screen > 0) {
        if (GiftScreen* gift = GiftScreen::Instance()) {
            gift->Show(); // it goes on from there
            return;
        }
    }
    if (levels.CategoriesEnabled() && !levels.Categories().empty()) {
        if (CategoryInfo* unlocked = levels.GetNewlyUnlockedCategory(
                _noxelPointsBeforeLevel, UserProgress::Instance().NoxelPoints())) {
            if (UnlockCategoryPopup* popup = UnlockCategory.Get()) {
                popup->Show(*unlocked);
                return;
            }
        }
    }
    goingOn = true;
    // The load waits for the overlay. The callback keeps nothing of the HUD and looks the game up
    // again.
    SplashScreen::Show(Color::White(), kLevelFade, [] {
        if (Game* g = Game::Instance()) g->LoadNextLevel();
    });
}

// Compares the record itself, not its name. The loading state is refused too, because StopLevel
// sets it when the player leaves for a menu.
bool HUD::StillOn(const std::shared_ptr<LevelInfo>& level) {
    Game* game = Game::Instance();
    return game && level && game->CurrentLevelInfo == level &&
           game->CurrentState != GameState::LevelCompleted && game->CurrentState != GameState::LevelIsLoading;
}

void HUD::OnHintClick() {
    Game* game = Game::Instance();
    if (!game || game->CurrentState == GameState::LevelCompleted) return;
    if (Game::UnlockedBuild) {
        ShowHints();
        return;
    }
    if (!Reachability::IsReachable()) {
        ShowNoWifi();
        return;
    }
    SetShown(adLoadingMark, true);
    SetShown(hintsButton, false);
    // Holding the shared record keeps it alive during the advert, so the comparison in StillOn
    // cannot match a new record at a reused address.
    std::shared_ptr<LevelInfo> level = game->CurrentLevelInfo;
    Handle<HUD> self(this);
    Ads().ShowRewarded(VantrelApp::AD_REWARDED_HINT, [self, level](bool paid) {
        HUD* hud = self.Get();
        if (!hud) return;
        SetShown(hud->adLoadingMark, false);
        if (!StillOn(level)) return; // the level was won or left while the advert played
        // Comes back whether or not the advert paid, so the player can try again; ShowHints then
        // hides it after a paid one.
        SetShown(hud->hintsButton, true);
        if (paid) hud->ShowHints();
    });
}

// Follows the same path as OnHintClick: free in the unlocked build, a notice when offline,
// otherwise a rewarded advert that acts only if the level is still on.
void HUD::OnSkipClick() {
    Game* game = Game::Instance();
    if (!game || game->CurrentState == GameState::LevelCompleted) return;
    if (Game::UnlockedBuild) {
        _hintWasShown.clear();
        game->SkipLevelWithoutAd();
        return;
    }
    if (!Reachability::IsReachable()) {
        ShowNoWifi();
        return;
    }
    SetShown(adLoadingMark, true);
    SetShown(skipButton, false);
    std::shared_ptr<LevelInfo> level = game->CurrentLevelInfo;
    Handle<HUD> self(this);
    Ads().ShowRewarded(VantrelApp::AD_REWARDED_SKIP, [self, level](bool paid) {
        HUD* hud = self.Get();
        if (!hud) return;
        SetShown(hud->adLoadingMark, false);
        if (!StillOn(level)) return;
        // Restored before the payment is looked at, so a closed advert leaves the skip on offer.
        SetShown(hud->skipButton, true);
        if (!paid) return;
        // The bought hint is forgotten only when the skip really goes ahead.
        hud->_hintWasShown.clear();
        if (Game* g = Game::Instance()) g->SkipLevelWithoutAd();
    });
}

void HUD::ShowHints() {
    Game* game = Game::Instance();
    // This name is what lets a restart show the hints again. With no current level it stays empty
    // and nothing is repeated.
    _hintWasShown = game && game->CurrentLevelInfo ? game->CurrentLevelInfo->sceneName : std::string();
    Game::OnShowHints();
    SetShown(hintsButton, false);
    SetShown(skipButton, true);
}

void HUD::ShowNoWifi() { SetShown(noWifi, true); }

// Offers the skip straight away, and records no scene because no hint was bought.
void HUD::NoHintsOnLevel() {
    SetShown(hintsButton, false);
    SetShown(skipButton, true);
}

// The handle is tested before `act` runs, which is why callers may capture `this` in it. An `act`
// that returns early still gets the fade-out, so the overlay does not stay up.
void HUD::FadeThrough(float seconds, std::function<void()> act) {
    Handle<HUD> self(this);
    SplashScreen::Show(Color::White(), seconds, [self, seconds, act = std::move(act)] {
        if (!self.Get()) return;
        act();
        SplashScreen::Hide(seconds);
    });
}

void HUD::StopLevel() {
    // Tweens and routines stop before the scene is unloaded, so they do not go on working on
    // objects that are being removed.
    Tweens::Instance().CancelAll();
    if (Game* game = Game::Instance()) {
        game->StopAllRoutines();
        // Makes StillOn false, so a hint or skip advert that ends after the player has left does
        // not act on the level.
        game->ChangeGameState(GameState::LevelIsLoading, true);
        game->UnloadLevelSceneAsyncIfNeeded();
    }
}

void HUD::ShowCategoriesScreen(const CategoryInfo* focusCategory) {
    if (rb::CategoriesScreen* screen = GetCategoriesScreen()) screen->Show(focusCategory);
}

void HUD::ShowLevelsScreen(const CategoryInfo& cat) {
    // The key is kept instead of the reference, which may not outlive the fade, and the category
    // is looked up again when the screen is covered.
    const std::string key = cat.key;
    FadeThrough(kMenuFade, [this, key] {
        Game* game = Game::Instance();
        rb::LevelsScreen* list = levelsScreen.Get();
        CategoryInfo* category = game && game->Levels ? game->Levels->GetCategoryById(key) : nullptr;
        if (!list || !category) return;
        list->InitWithLevels(*category);
        list->Show(true);
    });
}

void HUD::OpenLevelFromCategory(const LevelInfo& info, bool noAds) {
    if (info.adLevel && !info.IsAdForLevelWatched()) {
        Handle<HUD> self(this);
        Ads().ShowRewarded(VantrelApp::AD_REWARDED_UNLOCK_LEVEL, [self, info](bool paid) {
            HUD* hud = self.Get();
            if (!hud || !paid) return;
            // Marked and saved before going on, so the paid unlock is on record before the level
            // loads. The second call passes true for noAds, so no interstitial follows the
            // rewarded advert.
            info.SetIsAdForLevelWatched(true);
            UserProgress::Instance().SaveToDisk();
            hud->OpenLevelFromCategory(info, true);
        });
        return;
    }
    Game* game = Game::Instance();
    // With rateus_popup_level at 5, level number 4 opens without an interstitial and 5 asks for
    // one.
    if (!noAds && game && game->Levels &&
        game->Levels->NextLevelNumberInGameUI() >= Vantrel::Instance().GameConfig().rateus_popup_level)
        Ads().ShowInterstitial(VantrelApp::AD_INTERSTITIAL_WIN);
    // The loaded level fades the overlay out itself.
    Handle<HUD> self(this);
    SplashScreen::Show(Color::White(), kMenuFade, [self, info] {
        HUD* hud = self.Get();
        Game* g = Game::Instance();
        if (!hud || !g) return;
        g->LoadLevelByInfo(info);
        // The menus go only under the overlay and after the load call, so the player does not see
        // them vanish.
        if (rb::CategoriesScreen* screen = hud->GetCategoriesScreen()) screen->Hide();
        if (rb::LevelsScreen* list = hud->levelsScreen.Get()) list->Hide();
    });
}

void HUD::OpenMenuFromLevel() {
    FadeThrough(kMenuFade, [this] {
        StopLevel();
        SetShown(nextButton, false);
        if (rb::LevelsScreen* list = levelsScreen.Get()) list->Show(false);
    });
}

void HUD::OpenCategoriesFromLevel(const CategoryInfo& catInfo) {
    const std::string key = catInfo.key;
    FadeThrough(kMenuFade, [this, key] {
        StopLevel();
        // The level may have been won already, and its next button must not stay over the menu.
        SetShown(nextButton, false);
        if (UnlockCategoryPopup* popup = UnlockCategory.Get()) popup->Hide();
        Game* game = Game::Instance();
        // An unknown key gives null, which opens the screen with no category in focus.
        ShowCategoriesScreen(game && game->Levels ? game->Levels->GetCategoryById(key) : nullptr);
    });
}

void HUD::OpenCategoriesFromLevelsScreen() {
    FadeThrough(kMenuFade, [this] {
        if (rb::LevelsScreen* list = levelsScreen.Get()) list->Hide();
        ShowCategoriesScreen(nullptr);
    });
}

void HUD::ShowSpecialLevelScreen(const LevelInfo& level) {
    if (SpecialLevelScreen* offer = SpecialLevel.Get()) offer->Show(level);
}

void HUD::PrepareLevelTiles(int count) {
    if (rb::LevelsScreen* list = levelsScreen.Get()) list->PrepareLevels(count);
}

void HUD::InitLargeCategoryScreen() {
    if (rb::CategoriesScreen* screen = GetCategoriesScreen()) screen->Init();
}

bool HUD::ShowCategoryScreen() {
    // Tested before the buttons are hidden, so a false result leaves the HUD as it was.
    if (!GetCategoriesScreen()) return false;
    SetShown(nextButton, false);
    SetShown(hintsButton, false);
    SetShown(skipButton, false);
    SetShown(menuButton, false);
    ShowCategoriesScreen(nullptr);
    SplashScreen::Hide(kMenuFade); // at start nothing else takes the overlay away
    return true;
}

bool HUD::ShowAdLevelOffer(const LevelInfo& level) {
    if (!SpecialLevel.Get()) return false;
    ShowSpecialLevelScreen(level);
    return true;
}

void HUD::Update() {
    if (!Game::UnlockedBuild || Input::TouchCount() < 3) return;
    const float now = Time::TimeSinceStart();
    // The negative start value lets the first touch through. Fingers held down toggle again and
    // again: after a toggle at 2.0 s, 2.3 s is ignored and 2.5 s toggles once more.
    if (_time >= 0 && now - _time < kToggleEvery) return;
    _time = now;
    ToggleUnlockedUI();
}

void HUD::ToggleUnlockedUI() {
    SettingsButton* gear = settingsButton.Get();
    // The gear decides for everything: if it is visible all are hidden, if it is hidden or missing
    // all are shown.
    const bool show = !(gear && gear->GetObject().IsActiveSelf());
    SetShown(hintsButton, show);
    if (gear) gear->GetObject().SetActive(show);
    if (Text* number = levelNumber.Get()) number->GetObject().SetActive(show);
    std::vector<ShowOnlyInUnlockedBuild*> marked;
    SceneQueries::FindAll(marked);
    for (ShowOnlyInUnlockedBuild* m : marked)
        m->GetObject().SetActive(show);
}

} // namespace rb
