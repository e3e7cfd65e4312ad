#include "engine/time/WallClock.h"

#include <ctime>
#include <gtest/gtest.h>

using namespace rb;

// Catches a wrong epoch or unit: the local clock is the Unix time shifted by at most a day's
// worth of time-zone offset.
TEST(WallClock, CountsTicksFromYearOneInLocalTime) {
    constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;
    const std::int64_t unixSeconds = std::time(nullptr);
    const std::int64_t localSeconds = (WallClock::NowTicks() - unixEpochTicks) / WallClock::TicksPerSecond;
    EXPECT_LE(std::abs(localSeconds - unixSeconds), 14 * 3600 + 60);
    const int ms = WallClock::Milliseconds();
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 1000);
}
