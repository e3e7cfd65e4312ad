#pragma once

#include "engine/platform/LocalNotification.h"

#include <vector>

namespace rb {

// The app's pending local notifications. The desktop shows none: each is recorded and logged, and
// tests read them back. Engine::Reset forgets them.
class LocalNotifications {
public:
    static void Schedule(const LocalNotification& notification);
    // Cancels every notification of the app that has not been shown yet.
    static void CancelAll();
    // In the order they were scheduled.
    static const std::vector<LocalNotification>& Pending();
};

} // namespace rb
