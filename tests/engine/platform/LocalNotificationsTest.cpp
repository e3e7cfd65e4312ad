/*
 * Checks that scheduled notifications are recorded and logged, can be cancelled together and do
 * not outlive their engine, and that opening a URL on the desktop is remembered and logged.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/log/LogCapture.h"
#include "engine/platform/UrlLauncher.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(LocalNotifications, AreRecordedLoggedAndCancelledTogether) {
    HeadlessRunner runner;
    LogCapture log;
    LocalNotification first{
        "Daily bonus is available!", "Collect now!", 1440 * 60.0, {0, 0, 0, 1}, NotificationIcon::Star};
    LocalNotifications::Schedule(first);
    LocalNotifications::Schedule({"Second", "text", 5, {1, 0, 0, 1}, NotificationIcon::App});
    ASSERT_EQ(LocalNotifications::Pending().size(), 2u);
    // This refers to an entry of the pending list, so its fields are read before CancelAll empties
    // that list.
    const LocalNotification& read = LocalNotifications::Pending()[0];
    EXPECT_EQ(read.title, "Daily bonus is available!");
    EXPECT_EQ(read.text, "Collect now!");
    // The delay was given as 1440 × 60, which is 86400 seconds or one day.
    EXPECT_DOUBLE_EQ(read.delay, 86400);
    EXPECT_EQ(read.accentColor.a, 1);
    EXPECT_EQ(read.smallIcon, NotificationIcon::Star);
    EXPECT_EQ(log.Count(LogLevel::Info, "Daily bonus is available!"), 1);

    LocalNotifications::CancelAll();
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    // Scheduling must still work after a cancel, and the list then holds this one entry without
    // the old ones.
    LocalNotifications::Schedule(first);
    EXPECT_EQ(LocalNotifications::Pending().size(), 1u);
}

TEST(LocalNotifications, AreForgottenByAnEngineReset) {
    {
        // This runner ends with the inner block, so the one created after it must start with an
        // empty list.
        HeadlessRunner runner;
        LocalNotifications::Schedule({"Left over", "", 1, {}, NotificationIcon::App});
    }
    HeadlessRunner runner;
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST(UrlLauncher, LogsTheAddressOnTheDesktop) {
    LogCapture log;
    UrlLauncher::Open("https://play.example/store/apps/details?id=com.example.riddlebox");
    EXPECT_EQ(UrlLauncher::LastOpened(), "https://play.example/store/apps/details?id=com.example.riddlebox");
    // The count matches on part of a message, so the log line may hold more than this text.
    EXPECT_EQ(log.Count(LogLevel::Info, "com.example.riddlebox"), 1);
}
