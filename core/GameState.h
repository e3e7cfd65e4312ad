#pragma once

#include <cstdint>

namespace rb {

// The level state machine. A level is played in LevelIsWaiting; LevelIsPlaying is never entered.
enum class GameState : int32_t {
    LevelIsLoading = 0,
    LevelIsWaiting = 1,
    LevelIsPlaying = 2,
    LevelCompleted = 3,
    LevelFailed = 4,
};

} // namespace rb
