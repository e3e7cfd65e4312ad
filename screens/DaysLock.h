#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class DayIcon;
class Text;

// A chapter lock by play days. No chapter is locked that way, so it shows nothing of its own: the
// locked-chapter popup only hides it.
class DaysLock : public Component {
public:
    Handle<DayIcon> dayIcon;
    Handle<Text> daysText;
    Handle<Text> daysUnlockText;
};

} // namespace rb
