/*
 * Keeps a level's advert-watched flag in the progress store, where a missing entry reads as not
 * watched.
 */
#include "core/LevelInfo.h"

#include "core/UserProgress.h"

namespace rb {

bool LevelInfo::IsAdForLevelWatched() const {
    return UserProgress::Instance().GetInt("ad_" + sceneName, 0) > 0;
}

void LevelInfo::SetIsAdForLevelWatched(bool watched) const {
    UserProgress::Instance().SetInt("ad_" + sceneName, watched ? 1 : 0);
}

} // namespace rb
