#pragma once

#include "core/CategoryInfo.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace rb {

class Image;
class LevelItem;
class Text;

// The level list of one chapter: numbered tiles, the rule that decides which levels can be played
// yet, the chapter's progress, and the scroll to the level to play next.
class LevelsScreen : public Component {
public:
    Handle<Image> icon;
    Handle<Text> title;
    Handle<Text> levelsInfo; // "{0}/{1}"

    // Clones the first tile below the list n times, then drops that template.
    void PrepareLevels(int n);
    void InitWithLevels(const CategoryInfo& catInfo);
    // Applies the lock rule, writes the progress and scrolls to the current level when asked.
    void Show(bool gotoCurrentLevel);
    void Hide();
    // The back button.
    void OnBack();

    // Writes each level's locked flag: a level past the one after the last completed ordinary level
    // is locked, an advert level never is, an advert level does not block the level behind it, and
    // `noLevelLocks` opens everything. Returns the current level: the first uncompleted ordinary
    // level, else the last one (-1 for none).
    static int ApplyLockRule(std::vector<LevelInfo>& levels, bool noLevelLocks);

    const std::vector<Handle<LevelItem>>& Tiles() const { return _templates; }
    const std::string& ShownCategory() const { return _catInfo; }

private:
    Routine ScrollTo(int index);

    std::vector<Handle<LevelItem>> _templates;
    std::string _catInfo;
};

} // namespace rb
