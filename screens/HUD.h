#pragma once

#include "core/CategoryInfo.h"
#include "core/LevelHud.h"
#include "core/LevelInfo.h"
#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiSprites.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rb {

class CategoriesScreen;
class CanvasScaler;
class Image;
class LevelsScreen;
class OrvanneCrossPromo;
class SettingsButton;
class SpecialLevelScreen;
class Text;
class UnlockCategoryPopup;

// The in-level overlay of the main scene and the router between the menus and the levels: the level
// number, the next, hint, skip, menu and settings buttons, the adverts that pay for hints and skips,
// what follows a won level, and every fade between the chapter list, the level list and a level.
class HUD : public Component, public LevelHud {
public:
    Handle<Object> nextButton;
    Handle<Object> hintsButton;
    Handle<Object> skipButton;
    Handle<SettingsButton> settingsButton;
    Handle<Object> menuButton;
    Handle<Text> levelNumber; // "#{0}"
    Handle<Object> noWifi;
    Handle<Object> adLoadingMark;
    UiSpriteRef hintsBlack, hintsWhite, skipBlack, skipWhite;
    Handle<OrvanneCrossPromo> crossPromo;
    Handle<CategoriesScreen> CategoriesScreenBig;
    Handle<rb::LevelsScreen> levelsScreen;
    Handle<UnlockCategoryPopup> UnlockCategory;
    Handle<SpecialLevelScreen> SpecialLevel;
    Color levelNumberColorDark = Color::Black();
    Color levelNumberColorBright = Color::White();
    Color settingsColorForDarkBG = Color::White();

    Vec2 refResolution{320, 568};
    float hudScaleFromReference = 1;
    float hudScaleRatio = 1;
    bool isIphoneX = false;

    static HUD* Instance() { return instance.Get(); }
    rb::CategoriesScreen* GetCategoriesScreen() const;

    // The menus-open flag the touch router reads: any menu screen or popup of the HUD is up, so
    // level objects behind it cannot be pressed.
    bool Disable3DTouches() const override;

    void OnNextButtonClick();
    void OnHintClick();
    void OnSkipClick();
    void ShowHints();
    void ShowNoWifi();
    void NoHintsOnLevel() override;
    // No fade: the caller covers the change.
    void ShowCategoriesScreen(const CategoryInfo* focusCategory);
    void ShowLevelsScreen(const CategoryInfo& cat);
    void OpenLevelFromCategory(const LevelInfo& info, bool noAds);
    void OpenMenuFromLevel();
    void OpenCategoriesFromLevel(const CategoryInfo& catInfo);
    void OpenCategoriesFromLevelsScreen();
    void ShowSpecialLevelScreen(const LevelInfo& level);

    // 0.222 R + 0.707 G + 0.071 B below one half, from the first background marker of the loaded
    // scenes, else the first vibrance mesh, else white.
    static bool IsLevelHasDarkBg();

    // The hub's side of the HUD.
    void PrepareLevelTiles(int count) override;
    void InitLargeCategoryScreen() override;
    bool ShowCategoryScreen() override;
    bool ShowAdLevelOffer(const LevelInfo& level) override;

    void Awake() override;
    // Asks the daily bonus whether it is due, once everything of the main scene is awake.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnBeforeNewLevelLoad(const LevelInfo& level);
    void OnAfterNewLevelLoaded();
    void OnLevelCompleted();
    void GoOnAfterWin();
    // Fades the white overlay in over `seconds`, runs `act`, then fades out over `seconds`.
    void FadeThrough(float seconds, std::function<void()> act);
    // Leaving a level for a menu: its pending win, failure restart and tweens end with it.
    static void StopLevel();
    void SetFace(const Handle<Object>& button, const UiSpriteRef& face);
    // Whether an advert that was asked for on `level` may still act: the same level is on and
    // not won yet.
    static bool StillOn(const std::shared_ptr<LevelInfo>& level);
    void ToggleUnlockedUI();

    Subscription beforeLoad, afterLoad, completedAnimation, completed;
    int _noxelPointsBeforeLevel = 0;
    // The scene whose hints were bought; they come back only when that scene is loaded again.
    std::string _hintWasShown;
    std::string loadingScene;
    float _time = -1;
    bool nextAfterBooking = false;
    bool goingOn = false;
    static inline Handle<HUD> instance;
};

} // namespace rb
