/*
 * Keeps a category's unlock state in UserProgress under its key and derives its progress by
 * scanning the level list.
 */
#include "core/CategoryInfo.h"

#include "core/UserProgress.h"

#include <algorithm>

namespace rb {

bool CategoryInfo::IsUnlocked() const {
    // A free category answers before the store is consulted, so a stored 0 does not lock it.
    return unlock_Levels == 0 || UserProgress::Instance().GetInt(key, 0) > 0;
}

void CategoryInfo::SetIsUnlocked(bool unlocked) const {
    UserProgress::Instance().SetInt(key, unlocked ? 1 : 0);
}

int CategoryInfo::GetCompletedLevelsCount() const {
    return static_cast<int>(std::count_if(levels.begin(), levels.end(),
                                          [](const LevelInfo& level) { return level.completedLevel; }));
}

int CategoryInfo::GetLastCompletedLevelsIndex() const {
    // The size becomes an int before the subtraction, so an empty list starts at -1 and skips the
    // loop.
    for (int i = static_cast<int>(levels.size()) - 1; i >= 0; --i)
        if (!levels[i].adLevel && levels[i].completedLevel) return i;
    return -1;
}

int CategoryInfo::GetFirstUncompletedLevelIndex() const {
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (!levels[i].adLevel && !levels[i].completedLevel) return i;
    return -1;
}

} // namespace rb
