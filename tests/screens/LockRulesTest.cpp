/*
 * Tests two separate rules about what a player may open: levels within a chapter, and chapters
 * bought by points. The level rule is a plain function over a list of levels, so its cases are
 * written as short marks and compared as a string of locks. The chapter rule works with the saved
 * progress, so its tests run on a temporary data folder and drop the progress object around each
 * test.
 */
#include "core/CategoryInfo.h"
#include "core/UserProgress.h"
#include "engine/files/DataFolder.h"
#include "screens/CategoriesScreen.h"
#include "screens/LevelsScreen.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace rb;

namespace {

// "c" completed, "a" an advert level, "ca" both, "." neither.
std::vector<LevelInfo> Chapter(const std::vector<std::string>& marks) {
    std::vector<LevelInfo> levels;
    for (const std::string& m : marks) {
        LevelInfo level;
        level.sceneName = "L" + std::to_string(levels.size());
        // The marks are looked up separately, so "ca" sets both flags and "." sets neither.
        level.completedLevel = m.find('c') != std::string::npos;
        level.adLevel = m.find('a') != std::string::npos;
        levels.push_back(level);
    }
    return levels;
}

std::string Locks(const std::vector<LevelInfo>& levels) {
    std::string out;
    for (const LevelInfo& level : levels)
        out += level.lockedLevel ? 'L' : 'o';
    return out;
}

// Levels are open up to the one after the last win. In the case "c . c . ." the last win is index
// 2, so index 3 opens and 4 stays locked. The current level is the first that is neither completed
// nor an advert, which is index 1 there. If no such level is left it is the last index, and -1 for
// an empty chapter.
TEST(LevelLockRule, OpensTheNextLevelAndLetsAdvertLevelsBePassedBy) {
    struct Case {
        const char* what;
        std::vector<std::string> marks;
        bool noLevelLocks;
        const char* locks;
        int current;
    };
    const Case cases[] = {
        {"a fresh chapter", {".", ".", ".", "."}, false, "oLLL", 0},
        {"two done", {"c", "c", ".", ".", "."}, false, "oooLL", 2},
        {"an advert level does not block the level behind it",
         {"c", "c", "c", "a", ".", "."},
         false,
         "oooooL",
         4},
        {"advert levels are never locked", {".", ".", "a", "."}, false, "oLoL", 0},
        {"a later win opens up to the level after it", {"c", ".", "c", ".", "."}, false, "ooooL", 1},
        {"no level locks", {".", ".", "a", "."}, true, "oooo", 0},
        {"all done: the last tile is current", {"c", "c", "ca"}, false, "ooo", 2},
        {"an advert level first is passed by only through the next-button road",
         {"a", ".", "."},
         false,
         "oLL",
         1},
        {"an empty chapter", {}, false, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LevelInfo> levels = Chapter(c.marks);
        // This call also writes the lock flags into the list, so it has to come before Locks reads
        // them.
        EXPECT_EQ(LevelsScreen::ApplyLockRule(levels, c.noLevelLocks), c.current);
        EXPECT_EQ(Locks(levels), c.locks);
    }
}

class ChapterLocks : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        // Leftovers under the same id are deleted before use.
        dir = std::filesystem::temp_directory_path() / ("riddlebox-locks-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        DataFolder::SetPath(dir);
        UserProgress::ResetInstance();
    }
    void TearDown() override {
        // The progress object is dropped while its folder is still set, and only then are the path
        // and the files taken away.
        UserProgress::ResetInstance();
        DataFolder::SetPath({});
        std::filesystem::remove_all(dir);
    }
    static CategoryInfo Priced(const std::string& key, int price) {
        CategoryInfo category(key);
        category.unlock_Levels = price;
        return category;
    }
    std::filesystem::path dir;
};

// A price is reached when the points equal it: 10 opens the chapter priced 10, and 9 does not. The
// chapter priced 0 counts as open from the start, so the result is false at 0 points because
// nothing was newly opened.
TEST_F(ChapterLocks, AutomaticUnlocksOpenWhatThePointsReachWithoutSpendingThem) {
    struct Case {
        int points;
        const char* open; // per chapter priced 0, 10, 20, 30
        bool opened;
    };
    const Case cases[] = {
        {0, "oLLL", false}, {9, "oLLL", false}, {10, "ooLL", true}, {25, "oooL", true}, {30, "oooo", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // Starts every case with empty progress, so a chapter opened with more or fewer points in
        // an earlier case cannot count here.
        UserProgress::ResetInstance();
        std::filesystem::remove_all(dir);
        std::vector<CategoryInfo> chapters{Priced("free", 0), Priced("ten", 10), Priced("twenty", 20),
                                           Priced("thirty", 30)};
        UserProgress::Instance().SetNoxelPoints(c.points);
        EXPECT_EQ(CategoriesScreen::RunAutomaticUnlocks(chapters, c.points), c.opened);
        std::string open;
        for (const CategoryInfo& chapter : chapters)
            open += chapter.IsUnlocked() ? 'o' : 'L';
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(UserProgress::Instance().NoxelPoints(), c.points) << "points are not spent";
    }
}

TEST_F(ChapterLocks, AnOpenedChapterIsNotOpenedAgain) {
    std::vector<CategoryInfo> chapters{Priced("ten", 10)};
    chapters[0].SetIsUnlocked(true);
    // 50 points would easily reach the price of 10, so false can only come from the chapter being
    // open already.
    EXPECT_FALSE(CategoriesScreen::RunAutomaticUnlocks(chapters, 50)) << "nothing new to save";
}

} // namespace
