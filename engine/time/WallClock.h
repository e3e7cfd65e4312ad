#pragma once

#include <cstdint>

namespace rb {

// The device's local wall-clock time, for values that are stored or shown (play days, bonuses);
// frame timing uses Time.
class WallClock {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

    // 100-ns ticks since 0001-01-01 00:00 in the local time zone.
    static std::int64_t NowTicks();
    // The millisecond within the current second, 0 to 999.
    static int Milliseconds();
};

} // namespace rb
