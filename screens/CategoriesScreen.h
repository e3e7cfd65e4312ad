#pragma once

#include "core/CategoryInfo.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace rb {

class CategoryItem;
class Image;
class LockedChapterPopup;
class UnlockChapterPopup;

// The chapter list of category mode: one tile per chapter, the automatic unlocks, the vibration
// switch and the privacy-consent button, and the two chapter popups.
class CategoriesScreen : public Component {
public:
    Handle<Object> gdpr;
    Handle<Object> vibroNoMark;

    // Builds the tiles from the first tile below the screen (once, at game start).
    void Init();
    // Shows the list: automatic unlocks, tiles refreshed, scrolled to `current` when given.
    void Show(const CategoryInfo* current);
    void Hide();
    void OpenCategory(const CategoryInfo& catInfo);
    void OpenLockCategoryPopup(const CategoryInfo& catInfo);
    void OpenUnlockCategoryPopup(const CategoryInfo& catInfo);
    void OnVibroTap();
    void OnGDPRTap();

    // With automatic unlocks on, every locked, priced chapter the points reach is opened without
    // spending them. True when one was opened (the caller saves).
    static bool RunAutomaticUnlocks(std::vector<CategoryInfo>& categories, int points);

    const std::vector<Handle<CategoryItem>>& Items() const { return _items; }

private:
    Routine ScrollTo(std::string key);

    Handle<LockedChapterPopup> _lockPopup;
    Handle<UnlockChapterPopup> _unlockPopup;
    std::vector<Handle<CategoryItem>> _items;
};

} // namespace rb
