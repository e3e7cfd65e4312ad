#pragma once

#include "engine/math/Color.h"
#include "engine/platform/NotificationIcon.h"

#include <string>

namespace rb {

// A notification the device shows by itself after `delay` seconds, whether the game runs or not.
struct LocalNotification {
    std::string title;
    std::string text;
    double delay = 0;
    Color accentColor{0, 0, 0, 1};
    NotificationIcon smallIcon = NotificationIcon::App;
};

} // namespace rb
