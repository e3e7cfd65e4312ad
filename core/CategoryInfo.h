#pragma once

#include "core/LevelInfo.h"

#include <string>
#include <vector>

namespace rb {

// One category (chapter) of levels, with its point price.
struct CategoryInfo {
    // The point price; 0 means free.
    int unlock_Levels = 0;
    // Greater than 0 when a rewarded advert may unlock the category.
    int unlock_Ads = 0;
    // The category's identifier and its store key.
    std::string key;
    std::string icon;
    std::vector<LevelInfo> levels;

    CategoryInfo() = default;
    // The icon defaults to the key.
    explicit CategoryInfo(std::string key) : key(key), icon(std::move(key)) {}

    // Free, or unlocked in the store (int under `key` greater than 0).
    bool IsUnlocked() const;
    // Stores 1 or 0 under `key`; the caller saves.
    void SetIsUnlocked(bool unlocked) const;

    // Levels with `completedLevel` set, advert levels included.
    int GetCompletedLevelsCount() const;
    // The highest index of a completed level that is not an advert level; -1 if none.
    int GetLastCompletedLevelsIndex() const;
    // The lowest index of an uncompleted level that is not an advert level; -1 if none.
    int GetFirstUncompletedLevelIndex() const;

    bool operator==(const CategoryInfo&) const = default;
};

} // namespace rb
