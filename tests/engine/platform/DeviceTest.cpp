/*
 * Checks that the keep-awake request can be read back after each change, and that haptic effects
 * show up in the log on the desktop.
 */
#include "engine/platform/Device.h"

#include "engine/log/LogCapture.h"
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(Device, KeepsTheScreenAwakeRequestForTheLoop) {
    LogCapture log;
    Device::SetKeepScreenAwake(true);
    EXPECT_TRUE(Device::IsKeepingScreenAwake());
    Device::SetKeepScreenAwake(false);
    EXPECT_FALSE(Device::IsKeepingScreenAwake());
}

TEST(Haptics, DesktopLogsEachRequest) {
    LogCapture log;
    Haptics::Play(HapticEffect::LightImpact);
    Haptics::Play(HapticEffect::HeavyImpact);
    // The two messages differ, so a count of 1 for each shows that neither was logged twice.
    EXPECT_EQ(log.Count(LogLevel::Info, "haptic: light impact"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "haptic: heavy impact"), 1);
}
