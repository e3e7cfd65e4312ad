#pragma once

#include "core/LevelInfo.h"
#include "engine/scene/Component.h"

#include <string>

namespace rb {

class Text;

// One numbered level tile of the level list, with its locked, completed, advert and VIP marks.
class LevelItem : public Component {
public:
    Handle<Text> levelNumber;
    Handle<Object> locked;
    Handle<Object> completed;
    Handle<Object> ad;
    Handle<Object> vip;

    void InitWithLevel(const LevelInfo& info, int number);
    // Refreshes the marks from the record; true when the level is neither completed, locked nor an
    // advert level.
    bool UpdateLevelState(const LevelInfo& info);
    // The tile's tap.
    void OnSelect();

    const LevelInfo& Info() const { return _info; }

private:
    LevelInfo _info;
    int _number = 0;
};

} // namespace rb
