/*
 * Makes the menu, level and popup components known by name to the component registry, then hands
 * over to the registration of the reward screens. The chains list the members that scene data may
 * fill or trigger; some calls, such as opening the level list for a chapter, are absent because
 * C++ code makes them. Members that hold an event are entered with Field, and handlers with
 * Method. The strings are a contract with the scene files and need not equal the member names.
 */
#include "screens/ScreensComponents.h"

#include "core/ObjectPool.h"
#include "core/OrvanneCrossPromo.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/Button3D.h"
#include "screens/CategoriesScreen.h"
#include "screens/CategoryItem.h"
#include "screens/CircleProgress.h"
#include "screens/DaysLock.h"
#include "screens/HUD.h"
#include "screens/LevelItem.h"
#include "screens/LevelNumber.h"
#include "screens/LevelsScreen.h"
#include "screens/LockedChapterPopup.h"
#include "screens/NoxelPointsUI.h"
#include "screens/ProgressIndicator.h"
#include "screens/ReplayButton.h"
#include "screens/RestartButton.h"
#include "screens/RewardScreensComponents.h"
#include "screens/SettingsButton.h"
#include "screens/SettingsPanel.h"
#include "screens/SettingsUI.h"
#include "screens/SpecialLevelScreen.h"
#include "screens/StoryScreen.h"
#include "screens/Toggle.h"
#include "screens/Toggle3D.h"
#include "screens/UIEffects.h"
#include "screens/UnlockCategoryPopup.h"
#include "screens/UnlockChapterPopup.h"
#include "screens/VipLevelsCount.h"

namespace rb {

// Running this covers the gift screen and the daily bonus too, through the call at the end. The
// level texts and looks have a registration function of their own, which is not called from here.
void RegisterScreensComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    // The string LevelsScreen maps to the member levelsScreen, so the capital matters in scene
    // data and the small letter in C++. OpenCategoriesFromLevelsScreen is also called straight
    // from C++, by the back handler of the level list, so a change to it affects both routes.
    r.Add<HUD>("HUD")
        .Field("nextButton", &HUD::nextButton)
        .Field("hintsButton", &HUD::hintsButton)
        .Field("skipButton", &HUD::skipButton)
        .Field("settingsButton", &HUD::settingsButton)
        .Field("menuButton", &HUD::menuButton)
        .Field("levelNumber", &HUD::levelNumber)
        .Field("noWifi", &HUD::noWifi)
        .Field("adLoadingMark", &HUD::adLoadingMark)
        .Field("hintsBlack", &HUD::hintsBlack)
        .Field("hintsWhite", &HUD::hintsWhite)
        .Field("skipBlack", &HUD::skipBlack)
        .Field("skipWhite", &HUD::skipWhite)
        .Field("crossPromo", &HUD::crossPromo)
        .Field("CategoriesScreenBig", &HUD::CategoriesScreenBig)
        .Field("LevelsScreen", &HUD::levelsScreen)
        .Field("UnlockCategory", &HUD::UnlockCategory)
        .Field("SpecialLevel", &HUD::SpecialLevel)
        .Field("levelNumberColorDark", &HUD::levelNumberColorDark)
        .Field("levelNumberColorBright", &HUD::levelNumberColorBright)
        .Field("settingsColorForDarkBG", &HUD::settingsColorForDarkBG)
        .Method("OnNextButtonClick", &HUD::OnNextButtonClick)
        .Method("OnHintClick", &HUD::OnHintClick)
        .Method("OnSkipClick", &HUD::OnSkipClick)
        .Method("OpenMenuFromLevel", &HUD::OpenMenuFromLevel)
        .Method("OpenCategoriesFromLevelsScreen", &HUD::OpenCategoriesFromLevelsScreen)
        .Method("NoHintsOnLevel", &HUD::NoHintsOnLevel);
    // SettingsButton repeats the strings gdpr, vibroNoMark, OnVibroTap and OnGDPRTap. The two
    // types have separate chains, so a change to these names has to be made in both.
    r.Add<CategoriesScreen>("CategoriesScreen")
        .Field("gdpr", &CategoriesScreen::gdpr)
        .Field("vibroNoMark", &CategoriesScreen::vibroNoMark)
        .Method("OnVibroTap", &CategoriesScreen::OnVibroTap)
        .Method("OnGDPRTap", &CategoriesScreen::OnGDPRTap)
        .Method("Hide", &CategoriesScreen::Hide);
    // unlockButton and unlockWithAdButton are fields, whereas OnUnlockButtonClick and
    // OnAdUnlockButtonClick are the methods, so an action in a scene has to be bound to the
    // latter.
    r.Add<CategoryItem>("CategoryItem")
        .Field("title", &CategoryItem::title)
        .Field("levelsInfo", &CategoryItem::levelsInfo)
        .Field("newMarker", &CategoryItem::newMarker)
        .Field("doneMarker", &CategoryItem::doneMarker)
        .Field("lockMark", &CategoryItem::lockMark)
        .Field("unlockWithAdButton", &CategoryItem::unlockWithAdButton)
        .Field("unlockButton", &CategoryItem::unlockButton)
        .Field("unlockButtonText", &CategoryItem::unlockButtonText)
        .Method("OnClick", &CategoryItem::OnClick)
        .Method("OnUnlockButtonClick", &CategoryItem::OnUnlockButtonClick)
        .Method("OnAdUnlockButtonClick", &CategoryItem::OnAdUnlockButtonClick);
    // Show takes a CategoryInfo and is absent here: the popup is opened from C++ with the chapter
    // in hand, while closing it can be bound by name. A scene that leaves a handle unset loses
    // just that part, since Show tests the ones it uses.
    r.Add<LockedChapterPopup>("LockedChapterPopup")
        .Field("content", &LockedChapterPopup::content)
        .Field("icon", &LockedChapterPopup::icon)
        .Field("text", &LockedChapterPopup::text)
        .Field("unlockCount", &LockedChapterPopup::unlockCount)
        .Field("vipUnlockCount", &LockedChapterPopup::vipUnlockCount)
        .Field("daysLock", &LockedChapterPopup::daysLock)
        .Field("lvlLockInfo", &LockedChapterPopup::lvlLockInfo)
        .Field("vipLvlLockInfo", &LockedChapterPopup::vipLvlLockInfo)
        .Method("Hide", &LockedChapterPopup::Hide);
    // The string is dayLock here but daysLock in LockedChapterPopup, and each has to match the
    // scene data of its own type.
    r.Add<UnlockChapterPopup>("UnlockChapterPopup")
        .Field("content", &UnlockChapterPopup::content)
        .Field("icon", &UnlockChapterPopup::icon)
        .Field("dayLock", &UnlockChapterPopup::dayLock)
        .Field("dayNumber", &UnlockChapterPopup::dayNumber)
        .Method("Hide", &UnlockChapterPopup::Hide);
    // PrepareLevels, InitWithLevels and Show are left to C++ callers, in that order, and a scene
    // reaches just the back handler. The tiles need no field, because the screen collects its
    // LevelItem children itself.
    r.Add<LevelsScreen>("LevelsScreen")
        .Field("icon", &LevelsScreen::icon)
        .Field("title", &LevelsScreen::title)
        .Field("levelsInfo", &LevelsScreen::levelsInfo)
        .Method("OnBack", &LevelsScreen::OnBack);
    r.Add<LevelItem>("LevelItem")
        .Field("levelNumber", &LevelItem::levelNumber)
        .Field("locked", &LevelItem::locked)
        .Field("completed", &LevelItem::completed)
        .Field("ad", &LevelItem::ad)
        .Field("vip", &LevelItem::vip)
        .Method("OnSelect", &LevelItem::OnSelect);
    // OnClick, OnSelect and OnDeSelect are data members here, hence Field. LevelItem's OnSelect
    // and RestartButton's OnClick are the opposite case, functions entered with Method.
    // AutoRepeatOnSelectInteval keeps its spelling as the lookup string.
    r.Add<Button3D>("Button3D")
        .Field("OnClick", &Button3D::OnClick)
        .Field("OnSelect", &Button3D::OnSelect)
        .Field("OnDeSelect", &Button3D::OnDeSelect)
        .Field("normalColor", &Button3D::normalColor)
        .Field("pressColor", &Button3D::pressColor)
        .Field("AllowAutoRepeatOnSelect", &Button3D::AllowAutoRepeatOnSelect)
        .Field("AutoRepeatOnSelectInteval", &Button3D::AutoRepeatOnSelectInteval)
        .Method("ShowWithAnimation", &Button3D::ShowWithAnimation);
    // OnTimerComplete is a data member as well and so goes in with Field, while Reset is a call.
    r.Add<CircleProgress>("CircleProgress")
        .Field("progress", &CircleProgress::progress)
        .Field("waitTime", &CircleProgress::waitTime)
        .Field("Stopped", &CircleProgress::Stopped)
        .Field("Invert", &CircleProgress::Invert)
        .Field("OnTimerComplete", &CircleProgress::OnTimerComplete)
        .Method("Reset", &CircleProgress::Reset);
    // progressValue is the target and not the drawn width. With a full width of 200, a drawn width
    // of 100 and a value of 1, the next frame draws 110, a tenth of the gap closer.
    r.Add<ProgressIndicator>("ProgressIndicator").Field("progressValue", &ProgressIndicator::progressValue);
    // OnShow and OnShow2 are fields and Show is the method. The capitals in AutoHideAndSHowButtons
    // are part of the string.
    r.Add<StoryScreen>("StoryScreen")
        .Field("OnShow", &StoryScreen::OnShow)
        .Field("OnShow2", &StoryScreen::OnShow2)
        .Field("AutoHideAndSHowButtons", &StoryScreen::AutoHideAndSHowButtons)
        .Method("Show", &StoryScreen::Show)
        .Method("Hide", &StoryScreen::Hide);
    r.Add<Toggle>("Toggle").Method("OnToggle", &Toggle::OnToggle);
    // Base ties this type to the Toggle entry above, so OnToggle is not listed a second time.
    r.Add<Toggle3D>("Toggle3D").Base<Toggle>();
    r.Add<SettingsUI>("SettingsUI").Field("vibroToggle", &SettingsUI::vibroToggle);
    r.Add<SettingsPanel>("SettingsPanel")
        .Field("vibroToggle", &SettingsPanel::vibroToggle)
        .Method("Show", &SettingsPanel::Show)
        .Method("Hide", &SettingsPanel::Hide);
    r.Add<VipLevelsCount>("VipLevelsCount").Field("txt", &VipLevelsCount::txt);
    // The last shown number is private and has no entry. It starts at -1, so a first number of 0
    // or more counts as a change and is written.
    r.Add<LevelNumber>("LevelNumber")
        .Field("number", &LevelNumber::number)
        .Method("Show", &LevelNumber::Show)
        .Method("Hide", &LevelNumber::Hide);
    // ShowOnlyOnFail is read in Start and again on each loss, so scene data has to set it before
    // the component starts if the button is to begin in the right state. In C++ it defaults to
    // true.
    r.Add<RestartButton>("RestartButton")
        .Field("ShowOnlyOnFail", &RestartButton::ShowOnlyOnFail)
        .Method("OnClick", &RestartButton::OnClick);
    // OnClick tests the remote setting itself, so binding it in a scene does not turn the feature
    // on.
    r.Add<ReplayButton>("ReplayButton").Method("OnClick", &ReplayButton::OnClick);
    r.Add<UnlockCategoryPopup>("UnlockCategoryPopup")
        .Field("content", &UnlockCategoryPopup::content)
        .Field("icon", &UnlockCategoryPopup::icon)
        .Method("GotoCategory", &UnlockCategoryPopup::GotoCategory)
        .Method("GotoNextLevel", &UnlockCategoryPopup::GotoNextLevel);
    r.Add<SpecialLevelScreen>("SpecialLevelScreen")
        .Field("header", &SpecialLevelScreen::header)
        .Field("vipHeader", &SpecialLevelScreen::vipHeader)
        .Field("icons", &SpecialLevelScreen::icons)
        .Field("no", &SpecialLevelScreen::no)
        .Field("next", &SpecialLevelScreen::next)
        .Method("OnPlay", &SpecialLevelScreen::OnPlay)
        .Method("OnCancel", &SpecialLevelScreen::OnCancel);
    // Both handles are tested before use, so a scene may supply either one alone.
    r.Add<NoxelPointsUI>("NoxelPointsUI")
        .Field("icon", &NoxelPointsUI::icon)
        .Field("count", &NoxelPointsUI::count);
    r.Add<UIEffects>("UIEffects").Field("noxelPointsPool", &UIEffects::noxelPointsPool);
    r.Add<SettingsButton>("SettingsButton")
        .Field("settingsButton", &SettingsButton::settingsButton)
        .Field("buttons", &SettingsButton::buttons)
        .Field("gdpr", &SettingsButton::gdpr)
        .Field("vibroNoMark", &SettingsButton::vibroNoMark)
        .Field("all_buttons", &SettingsButton::all_buttons)
        .Method("OnSettingsTap", &SettingsButton::OnSettingsTap)
        .Method("OnVibroTap", &SettingsButton::OnVibroTap)
        .Method("OnGDPRTap", &SettingsButton::OnGDPRTap);
    // Fetches the same registry singleton for itself, so r need not be passed on.
    RegisterRewardScreensComponents();
}

} // namespace rb
