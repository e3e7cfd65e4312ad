#pragma once

#include "core/CategoryInfo.h"
#include "core/LevelInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace rb {

// The level catalogue as the hub and the screens see it. LevelManager is its only implementation.
class ILevelManager {
public:
    virtual ~ILevelManager() = default;

    virtual LevelInfo CreateLevelInfoForEditorLevel(const std::string& name) = 0;
    // Nothing when the player has finished a category (back to the category screen) or there is
    // no level at all.
    virtual std::optional<LevelInfo> GetNextLevelToPlay() = 0;
    virtual void LevelSkipped(LevelInfo& level) = 0;
    virtual void LevelCompleted(LevelInfo& level) = 0;
    virtual int LastCompletedLevelIndex() const = 0;
    virtual void Init() = 0;
    virtual int GetTotalLevelsCount() const = 0;
    virtual LevelInfo GetPrevLevel(const LevelInfo& currentLevel) const = 0;
    virtual const std::vector<CategoryInfo>& Categories() const = 0;
    virtual bool WasCompleted(const std::string& level) const = 0;
    virtual bool CategoriesEnabled() const = 0;
    virtual std::optional<LevelInfo> GetNextLevelInCategory(const std::string& lvlName) const = 0;
};

} // namespace rb
