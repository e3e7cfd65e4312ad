#pragma once

#include "core/CategoryInfo.h"
#include "engine/scene/Component.h"

#include <string>

namespace rb {

class Image;

// Shown after a won level whose points reach a chapter's price: go to that chapter, or play on.
// The popup opens nothing itself; the chapter list's unlocks do.
class UnlockCategoryPopup : public Component {
public:
    Handle<Object> content;
    Handle<Image> icon;

    // Hides the popup (the HUD calls it at creation).
    void Init();
    void Show(const CategoryInfo& catInfo);
    void Hide();
    void GotoCategory();
    void GotoNextLevel();

    const std::string& ShownCategory() const { return _catInfo; }

private:
    std::string _catInfo;
    bool leaving = false;
};

} // namespace rb
