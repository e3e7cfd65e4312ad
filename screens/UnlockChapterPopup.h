#pragma once

#include "core/CategoryInfo.h"
#include "engine/scene/Component.h"

namespace rb {

class Image;
class Text;

// Shown when a chapter has just been opened from the chapter list.
class UnlockChapterPopup : public Component {
public:
    Handle<Object> content;
    Handle<Image> icon;
    Handle<Object> dayLock;
    Handle<Text> dayNumber;

    void Show(const CategoryInfo& cat);
    void Hide();
};

} // namespace rb
