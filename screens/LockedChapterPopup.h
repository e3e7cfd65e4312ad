#pragma once

#include "core/CategoryInfo.h"
#include "engine/scene/Component.h"

namespace rb {

class DaysLock;
class Image;
class Text;

// Shown when the player taps a chapter the points cannot buy yet: its price and the points missing.
class LockedChapterPopup : public Component {
public:
    Handle<Object> content;
    Handle<Image> icon;
    Handle<Text> text;        // "ui_lock_txt" with the points missing
    Handle<Text> unlockCount; // the price
    Handle<Text> vipUnlockCount;
    Handle<DaysLock> daysLock; // hidden on every show
    Handle<Object> lvlLockInfo;
    Handle<Object> vipLvlLockInfo;

    void Show(const CategoryInfo& cat);
    void Hide();
};

} // namespace rb
