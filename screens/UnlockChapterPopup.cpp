/*
 * Fills a popup from one category, then activates its object before starting the pop-in on the
 * content; hiding just deactivates that object.
 */
#include "screens/UnlockChapterPopup.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CategoryIcon.h"
#include "screens/PopIn.h"

namespace rb {

void UnlockChapterPopup::Show(const CategoryInfo& cat) {
    if (Image* image = icon.Get()) image->sprite.name = CategoryIcon(cat.icon);
    GetObject().SetActive(true);
    PopIn(content.Get(), GetComponent<Image>(), 0.66f);
    // The lock and the day number are optional: an empty handle is skipped.
    if (Object* lock = dayLock.Get()) lock->SetActive(false);
    if (Text* number = dayNumber.Get()) number->SetText("");
}

void UnlockChapterPopup::Hide() { GetObject().SetActive(false); }

} // namespace rb
