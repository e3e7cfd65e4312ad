#include "engine/platform/Device.h"

#include "engine/log/LogCapture.h"
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(Device, KeepsTheRequestsForTheLoop) {
    LogCapture log;
    Device::SetKeepScreenAwake(true);
    EXPECT_TRUE(Device::IsKeepingScreenAwake());
    Device::SetKeepScreenAwake(false);
    EXPECT_FALSE(Device::IsKeepingScreenAwake());

    Device::SetTargetFrameRate(60);
    EXPECT_EQ(Device::TargetFrameRate(), 60);
    Device::SetTargetFrameRate(-1);
    EXPECT_EQ(Device::TargetFrameRate(), 0) << "any value below 1 asks for no cap";
}

TEST(Haptics, DesktopLogsEachRequest) {
    LogCapture log;
    Haptics::Play(HapticEffect::LightImpact);
    Haptics::Play(HapticEffect::HeavyImpact);
    EXPECT_EQ(log.Count(Log::Level::Info, "haptic: light impact"), 1);
    EXPECT_EQ(log.Count(Log::Level::Info, "haptic: heavy impact"), 1);
}
