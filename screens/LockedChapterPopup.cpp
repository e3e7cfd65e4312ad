/*
 * Opens a popup for a locked chapter by clearing the lock panels left from the last show, filling
 * in the price part and then starting the opening animation.
 */
#include "screens/LockedChapterPopup.h"

#include "core/UserProgress.h"
#include "engine/core/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"
#include "screens/CategoryIcon.h"
#include "screens/DaysLock.h"
#include "screens/PopIn.h"

namespace rb {

void LockedChapterPopup::Show(const CategoryInfo& cat) {
    for (const Handle<Object>& info : {lvlLockInfo, vipLvlLockInfo})
        if (Object* o = info.Get()) o->SetActive(false);
    if (DaysLock* lock = daysLock.Get()) lock->GetObject().SetActive(false);
    if (Image* image = icon.Get()) {
        image->sprite.name = CategoryIcon(cat.icon);
        image->color = Color::White();
    }
    // With a price of 0 no lock panel is switched back on.
    if (cat.unlock_Levels > 0) {
        if (Object* info = lvlLockInfo.Get()) info->SetActive(true);
        if (Text* price = unlockCount.Get()) price->SetText(Format("{}", cat.unlock_Levels));
        // A price of 50 with 30 points held leaves 20 to show.
        const int missing = cat.unlock_Levels - UserProgress::Instance().NoxelPoints();
        // The SDK's formatter replaces "{0}" alone, so a translation with stray braces still shows.
        if (Text* line = text.Get())
            line->SetText(Vantrel::Instance().Localisation().GetLocalizedString("ui_lock_txt",
                                                                                {Format("{}", missing)}));
    }
    GetObject().SetActive(true);
    // The image on the popup's own object is the background that darkens, here to half-opaque
    // black.
    PopIn(content.Get(), GetComponent<Image>(), 0.5f);
}

void LockedChapterPopup::Hide() { GetObject().SetActive(false); }

} // namespace rb
