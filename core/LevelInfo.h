#pragma once

#include <string>

namespace rb {

// One playable level: a scene and how the screens show it.
struct LevelInfo {
    std::string sceneName;
    std::string analyticsTag;
    bool lockedLevel = false;
    bool completedLevel = false;
    bool adLevel = false;
    bool vipLevel = false;

    // Whether the player watched the rewarded advert that opens this level (store "ad_" + scene).
    bool IsAdForLevelWatched() const;
    // Stores 1 or 0; the caller saves.
    void SetIsAdForLevelWatched(bool watched) const;

    bool operator==(const LevelInfo&) const = default;
};

} // namespace rb
