/*
 * Builds one tile per chapter from a template and shows the list in its current state. Init has to
 * run before Show, because it fills _items and finds the popups. Show then works in a fixed order:
 * popups away, screen on, automatic unlocks, tile refresh, scrolling. The tiles call back into the
 * Open methods, which pass the chapter on to the HUD or to a popup.
 */
#include "screens/CategoriesScreen.h"

#include "core/Game.h"
#include "core/HapticGate.h"
#include "core/LevelManager.h"
#include "core/UserProgress.h"
#include "engine/math/Quat.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/vantrel/Vantrel.h"
#include "screens/CategoryItem.h"
#include "screens/HUD.h"
#include "screens/LockedChapterPopup.h"
#include "screens/UnlockChapterPopup.h"

namespace rb {

namespace {
constexpr float kScrollOffset = -229; // the focused tile's distance below the top of the view

// Null when there is no game or it holds no level manager, so callers check the result before
// using it.
LevelManager* Levels() {
    Game* game = Game::Instance();
    return game ? game->Levels.get() : nullptr;
}
} // namespace

void CategoriesScreen::Init() {
    Object& self = GetObject();
    _lockPopup = self.GetComponentInChildren<LockedChapterPopup>(true);
    _unlockPopup = self.GetComponentInChildren<UnlockChapterPopup>(true);
    CategoryItem* tile = self.GetComponentInChildren<CategoryItem>(true);
    LevelManager* levels = Levels();
    if (!tile || !levels) return;
    Object& original = tile->GetObject();
    for (const CategoryInfo& category : levels->Categories()) {
        Object* copy = Object::Instantiate(original, original.Parent());
        copy->GetTransform().SetLocalRotation(Quat::Identity());
        copy->SetActive(true);
        CategoryItem* item = copy->GetComponent<CategoryItem>();
        item->Init(category);
        _items.push_back(item);
    }
    // The template may go only after the loop, since every copy is made from it.
    original.SetActive(false);
    Object::Destroy(&original);
}

bool CategoriesScreen::RunAutomaticUnlocks(std::vector<CategoryInfo>& categories, int points) {
    bool opened = false;
    for (CategoryInfo& category : categories) {
        // Meeting the price exactly is enough: at a price of 50, 50 points open the chapter and 49
        // do not. A price of 0 or less means that points cannot open it, not that it is free.
        if (category.IsUnlocked() || category.unlock_Levels <= 0 || points < category.unlock_Levels) continue;
        category.SetIsUnlocked(true);
        // The state is read back after the call, so a chapter that stayed locked does not count as
        // opened.
        opened = opened || category.IsUnlocked();
    }
    return opened;
}

void CategoriesScreen::Show(const CategoryInfo* current) {
    if (LockedChapterPopup* popup = _lockPopup.Get()) popup->Hide();
    if (UnlockChapterPopup* popup = _unlockPopup.Get()) popup->Hide();
    GetObject().SetActive(true);
    UserProgress& store = UserProgress::Instance();
    if (Object* mark = vibroNoMark.Get()) mark->SetActive(!store.EnableVibrations());
    const std::optional<bool> privacy = Vantrel::Instance().PrivacyConsentApplicable();
    // An empty optional, meaning no answer yet, hides the button just as a plain no does.
    if (Object* button = gdpr.Get()) button->SetActive(privacy.value_or(false));
    LevelManager* levels = Levels();
    // This runs before the tiles are refreshed, so a chapter opened here already shows as open.
    // The save happens only when something was opened.
    if (levels && Vantrel::Instance().GameConfig().categories_auto_unlock > 0 &&
        RunAutomaticUnlocks(levels->Categories(), store.NoxelPoints()))
        store.SaveToDisk();
    for (const Handle<CategoryItem>& item : _items)
        if (CategoryItem* tile = item.Get()) tile->UpdateItem();
    if (current) StartRoutine(ScrollTo(current->key));
}

// The key is passed by value because the routine outlives the call that started it; a reference
// could dangle once the routine has been suspended.
Routine CategoriesScreen::ScrollTo(std::string key) {
    co_await EndOfFrame(); // the layout has placed the tiles by then
    for (const Handle<CategoryItem>& item : _items) {
        CategoryItem* tile = item.Get();
        if (!tile || tile->Key() != key) continue;
        Object* content = tile->GetObject().Parent();
        if (!content) co_return;
        const float y = RectTransform::Of(tile->GetObject()).LocalPosition().y;
        // The content moves against the tile's own offset: a tile at y = -500 puts the content at
        // -229 + 500 = 271. Setting x to 0 also undoes any sideways shift.
        RectTransform::Of(*content).SetAnchoredPosition({0, kScrollOffset - y});
        co_return;
    }
}

void CategoriesScreen::Hide() { GetObject().SetActive(false); }

void CategoriesScreen::OpenCategory(const CategoryInfo& catInfo) {
    if (HUD* hud = HUD::Instance()) hud->ShowLevelsScreen(catInfo);
}

void CategoriesScreen::OpenLockCategoryPopup(const CategoryInfo& catInfo) {
    if (LockedChapterPopup* popup = _lockPopup.Get()) popup->Show(catInfo);
}

void CategoriesScreen::OpenUnlockCategoryPopup(const CategoryInfo& catInfo) {
    if (UnlockChapterPopup* popup = _unlockPopup.Get()) popup->Show(catInfo);
}

void CategoriesScreen::OnVibroTap() {
    UserProgress& store = UserProgress::Instance();
    const bool on = !store.EnableVibrations();
    store.SetEnableVibrations(on);
    if (Object* mark = vibroNoMark.Get()) mark->SetActive(!on);
    store.SaveToDisk();
    // The pulse comes only when vibration was switched on, and after the new setting has been
    // stored.
    if (on) HapticGate::Haptic(HapticType::LightImpact);
}

void CategoriesScreen::OnGDPRTap() { Vantrel::Instance().RevokeConsent(); }

} // namespace rb
