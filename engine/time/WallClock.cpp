#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>

namespace rb {

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
} // namespace

std::int64_t WallClock::NowTicks() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // The offset comes from the C library: the standard library here has no time-zone database.
    const long offsetSeconds = localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
    return std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count() +
           offsetSeconds * TicksPerSecond + UnixEpochTicks;
}

int WallClock::Milliseconds() { return static_cast<int>(NowTicks() / 10'000 % 1000); }

} // namespace rb
