#pragma once

#include "core/CategoryInfo.h"
#include "engine/scene/Component.h"

#include <string>

namespace rb {

class Image;

// Shown after a won level whose points reach a chapter's price, or when the gift screen gave a
// chapter away: go to that chapter, or play on. The popup opens nothing itself; the chapter list's
// unlocks (or the gift screen, before it shows the popup) do.
class UnlockCategoryPopup : public Component {
public:
    Handle<Object> content;
    Handle<Image> icon;

    // Hides the popup (the HUD calls it at creation).
    void Init();
    void Show(const CategoryInfo& catInfo);
    // As Show over a background that stays clear, so the gift screen behind stays in sight; leaving
    // hides the gift screen too.
    void ShowAsGift(const CategoryInfo& catInfo);
    void Hide();
    void GotoCategory();
    void GotoNextLevel();

    const std::string& ShownCategory() const { return _catInfo; }
    bool IsShownAsGift() const { return _asGift; }

private:
    void Open(const CategoryInfo& catInfo, bool asGift);

    std::string _catInfo;
    bool _asGift = false;
    bool leaving = false;
};

} // namespace rb
