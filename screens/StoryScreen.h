#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace rb {

// An in-level screen of a story level. Showing it can restart its timers hidden and reveal its
// button group, then runs its two show lists.
class StoryScreen : public Component {
public:
    EventList OnShow;
    EventList OnShow2;
    bool AutoHideAndSHowButtons = false;

    void Show();
    // Only deactivates the screen.
    void Hide();
};

} // namespace rb
