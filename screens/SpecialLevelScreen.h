#pragma once

#include "core/LevelInfo.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class Image;
class Text;

// The offer shown when the next level is an advert level not yet watched: a rewarded advert opens
// it, or the player passes it by for the level after it.
class SpecialLevelScreen : public Component {
public:
    Handle<Object> header;
    Handle<Object> vipHeader;
    std::vector<Handle<Object>> icons; // alternative pictures, one shown at random
    Handle<Text> no;                   // the pass-by caption
    Handle<Object> next;               // the play button

    void Show(const LevelInfo& lvl);
    void Hide();
    void OnPlay();
    void OnCancel();

    int IconIndex() const { return iconIDx; }

private:
    LevelInfo _lvl;
    int iconIDx = -1;
    bool leaving = false;
};

} // namespace rb
