/*
 * Shows one chapter and leaves by one of two roads, to that chapter or to the next level. Open
 * stores the key and the gift flag for later: GotoCategory looks the chapter up again by key, and
 * Hide uses the flag to decide whether the gift screen closes too. The leaving flag lets one road
 * through per showing, and Open clears it for the next.
 */
#include "screens/UnlockCategoryPopup.h"

#include "core/Game.h"
#include "core/LevelManager.h"
#include "core/SplashScreen.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "screens/CategoryIcon.h"
#include "screens/GiftScreen.h"
#include "screens/HUD.h"
#include "screens/PopIn.h"

namespace rb {

void UnlockCategoryPopup::Init() { Hide(); }

void UnlockCategoryPopup::Show(const CategoryInfo& catInfo) { Open(catInfo, false); }

void UnlockCategoryPopup::ShowAsGift(const CategoryInfo& catInfo) { Open(catInfo, true); }

void UnlockCategoryPopup::Open(const CategoryInfo& catInfo, bool asGift) {
    _catInfo = catInfo.key;
    _asGift = asGift;
    leaving = false;
    if (Image* image = icon.Get()) image->sprite.name = CategoryIcon(catInfo.icon);
    GetObject().SetActive(true);
    PopIn(content.Get(), GetComponent<Image>(), asGift ? 0.f : 0.66f);
}

void UnlockCategoryPopup::Hide() {
    GetObject().SetActive(false);
    if (!_asGift) return;
    if (GiftScreen* gift = GiftScreen::Instance()) gift->Hide();
}

void UnlockCategoryPopup::GotoCategory() {
    Game* game = Game::Instance();
    HUD* hud = HUD::Instance();
    CategoryInfo* category = game && game->Levels ? game->Levels->GetCategoryById(_catInfo) : nullptr;
    // Tested before leaving is set, so a press that finds no HUD or chapter does not block a later
    // one.
    if (leaving || !hud || !category) return;
    leaving = true;                          // one road per showing, however often the buttons are pressed
    hud->OpenCategoriesFromLevel(*category); // hides this popup behind the opaque overlay
}

void UnlockCategoryPopup::GotoNextLevel() {
    if (leaving) return;
    leaving = true;
    // The splash runs its callback later, when the popup may be gone; the handle covers that, and
    // the next level loads either way.
    Handle<UnlockCategoryPopup> self(this);
    SplashScreen::Show(Color::White(), 0.5f, [self] {
        if (UnlockCategoryPopup* popup = self.Get()) popup->Hide();
        if (Game* game = Game::Instance()) game->LoadNextLevel();
    });
}

} // namespace rb
