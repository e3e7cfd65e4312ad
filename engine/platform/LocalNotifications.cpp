/*
 * Keeps scheduled notifications in one process-wide list, which every operation reaches through
 * Scheduled so that the reset handler is in place before anything is stored.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace rb {

namespace {

// The flag makes the first call alone add the handler. The lambda needs no capture because the
// list is static.
std::vector<LocalNotification>& Scheduled() {
    static std::vector<LocalNotification> scheduled;
    static bool hasResetHandler = false;
    if (!hasResetHandler) {
        hasResetHandler = true;
        Engine::AddResetHandler([] { scheduled.clear(); });
    }
    return scheduled;
}

const char* IconName(NotificationIcon icon) { return icon == NotificationIcon::Star ? "star" : "app"; }

} // namespace

void LocalNotifications::Schedule(const LocalNotification& notification) {
    Scheduled().push_back(notification);
    const Color& c = notification.accentColor;
    Log::Info("notification: \"{}\" / \"{}\" in {} s (accent {} {} {} {}, {} icon)", notification.title,
              notification.text, notification.delay, c.r, c.g, c.b, c.a, IconName(notification.smallIcon));
}

void LocalNotifications::CancelAll() {
    Scheduled().clear();
    Log::Info("notifications: all cancelled");
}

// This is the live list, not a copy: a later Schedule can reallocate it and invalidate references
// to its elements.
const std::vector<LocalNotification>& LocalNotifications::Pending() { return Scheduled(); }

} // namespace rb
