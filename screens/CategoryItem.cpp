/*
 * Draws one chapter tile and handles its taps. Of its chapter the tile keeps only the key and
 * looks the rest up again for each refresh and tap, so it works on current data and holds no
 * pointer to it. Init redraws the whole tile from the chapter's state. Buying with points and
 * watching an ad both end in UnlockCategory, which books the unlock, saves, redraws and opens the
 * popup.
 */
#include "screens/CategoryItem.h"

#include "core/Game.h"
#include "core/LevelManager.h"
#include "core/UserProgress.h"
#include "engine/core/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"
#include "engine/vantrel/VantrelApp.h"
#include "screens/CategoriesScreen.h"
#include "screens/CategoryIcon.h"

namespace rb {

namespace {
void SetShown(const Handle<Object>& object, bool shown) {
    if (Object* o = object.Get()) o->SetActive(shown);
}
} // namespace

CategoryInfo* CategoryItem::Category() const {
    Game* game = Game::Instance();
    return game && game->Levels ? game->Levels->GetCategoryById(key) : nullptr;
}

CategoriesScreen* CategoryItem::Screen() const {
    return GetObject().GetComponentInParent<CategoriesScreen>(true);
}

void CategoryItem::Init(const CategoryInfo& catInfo) {
    _icon = GetComponent<Image>();
    key = catInfo.key;
    // Everything is switched off first because UpdateItem runs Init again on a tile already in
    // use: a chapter opened since then must lose its lock and buttons.
    SetShown(newMarker, false);
    SetShown(doneMarker, false);
    SetShown(lockMark, false);
    SetShown(unlockButton, false);
    SetShown(unlockWithAdButton, false);
    if (Text* progress = levelsInfo.Get()) progress->GetObject().SetActive(false);

    if (Text* name = title.Get())
        name->SetText(Vantrel::Instance().Localisation().GetLocalizedString(catInfo.key));
    if (Image* image = _icon.Get()) {
        image->sprite.name = CategoryIcon(catInfo.icon);
        image->color = Color::White();
    }
    if (catInfo.IsUnlocked()) {
        const int completed = catInfo.GetCompletedLevelsCount();
        const int total = static_cast<int>(catInfo.levels.size());
        if (Text* progress = levelsInfo.Get()) {
            progress->SetText(Format("{}/{}", completed, total));
            progress->GetObject().SetActive(true);
        }
        // With 12 levels, 0 completed shows the new marker, 12 the done marker, and 5 neither.
        SetShown(newMarker, completed == 0);
        SetShown(doneMarker, completed == total);
    } else {
        SetShown(lockMark, true);
        if (Text* price = unlockButtonText.Get()) price->SetText(Format("{}", catInfo.unlock_Levels));
        // The two ways to open a chapter are independent, so both buttons, one or none may show.
        // The price button appears even when the points do not suffice.
        SetShown(unlockButton, catInfo.unlock_Levels > 0);
        SetShown(unlockWithAdButton, catInfo.unlock_Ads > 0);
    }
}

void CategoryItem::UpdateItem() {
    if (CategoryInfo* category = Category()) Init(*category);
}

void CategoryItem::OnClick() {
    CategoryInfo* category = Category();
    CategoriesScreen* screen = Screen();
    if (!category || !screen) return;
    if (category->IsUnlocked())
        screen->OpenCategory(*category);
    else if (UserProgress::Instance().NoxelPoints() < category->unlock_Levels)
        screen->OpenLockCategoryPopup(*category);
    // Reachable but locked: the unlock button does the buying.
}

void CategoryItem::OnUnlockButtonClick() {
    CategoryInfo* category = Category();
    if (!category) return;
    // An unlocked build opens the chapter at no charge, before the price check and the analytics
    // call are reached.
    if (Game::UnlockedBuild) {
        UnlockCategory(0);
        return;
    }
    // The balance has to be checked here, since the button's visibility says nothing about it; the
    // check also keeps UnlockCategory from taking the points below zero. A chapter without a
    // points price ends in the locked popup too.
    if (category->unlock_Levels <= 0 || UserProgress::Instance().NoxelPoints() < category->unlock_Levels) {
        if (CategoriesScreen* screen = Screen()) screen->OpenLockCategoryPopup(*category);
        return;
    }
    Vantrel::Instance().Analytics().Item(category->key + "_button");
    UnlockCategory(category->unlock_Levels);
}

void CategoryItem::OnAdUnlockButtonClick() {
    // The tile may be gone by the time the ad reports back, so the callback holds a handle instead
    // of `this` and tests it first.
    Handle<CategoryItem> self(this);
    Vantrel::Instance().Ads().ShowRewarded(VantrelApp::AD_REWARDED_UNLOCK_CHAPTER, [self](bool paid) {
        CategoryItem* item = self.Get();
        if (!item || !paid) return;
        Vantrel::Instance().Analytics().Item(item->key + "_ad");
        item->UnlockCategory(0);
    });
}

void CategoryItem::UnlockCategory(int price) {
    CategoryInfo* category = Category();
    if (!category) return;
    UserProgress& store = UserProgress::Instance();
    category->SetIsUnlocked(true);
    // The unlock and the payment are both made before the single save, so they reach the disk
    // together. A price of 0 leaves the balance as it was.
    store.SetNoxelPoints(store.NoxelPoints() - price);
    store.SaveToDisk();
    Init(*category);
    if (CategoriesScreen* screen = Screen()) screen->OpenUnlockCategoryPopup(*category);
}

} // namespace rb
