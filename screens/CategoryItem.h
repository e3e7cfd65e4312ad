#pragma once

#include "core/CategoryInfo.h"
#include "engine/scene/Component.h"

#include <string>

namespace rb {

class CategoriesScreen;
class Image;
class Text;

// One chapter tile of the chapter list: icon, title and progress when open; the lock with its price
// and the ways to open it when locked.
class CategoryItem : public Component {
public:
    Handle<Text> title;
    Handle<Text> levelsInfo; // "{0}/{1}"
    Handle<Object> newMarker;
    Handle<Object> doneMarker;
    Handle<Object> lockMark;
    Handle<Object> unlockWithAdButton;
    Handle<Object> unlockButton;
    Handle<Text> unlockButtonText;

    void Init(const CategoryInfo& catInfo);
    void UpdateItem();
    // The tile.
    void OnClick();
    void OnUnlockButtonClick();
    void OnAdUnlockButtonClick();
    // Opens the chapter for `price` points, saves and shows the unlocked-chapter popup.
    void UnlockCategory(int price);

    const std::string& Key() const { return key; }

private:
    // The chapter as the catalogue holds it now.
    CategoryInfo* Category() const;
    rb::CategoriesScreen* Screen() const;

    std::string key;
    Handle<Image> _icon;
};

} // namespace rb
