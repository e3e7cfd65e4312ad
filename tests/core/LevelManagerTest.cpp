/*
 * Exercises LevelManager from its two static rules, through Init and play, to loading the asset
 * file. The fixture cases share a config, a catalogue and the persistent progress store: they
 * arrange wins, settings and category text, call Init, then check queries or book wins. Init turns
 * the config into the runtime list or the categories and brings the store's counters up to date,
 * so a setting changed later has to be followed by another Init. Choosing the next level and
 * booking a win then work on both the catalogue and the store. The last group reads the asset from
 * text and through the engine, where loaded copies are shared until Engine::Reset.
 */
#include "core/LevelManager.h"

#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"
#include "tests/core/CatalogueFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>

using namespace rb;
using rb::test::CatalogueFixture;

namespace {

// "#name;a;b;..." for a category of n levels named prefix0..prefix(n-1).
std::string CategoryText(const std::string& name, const std::string& prefix, int n) {
    // CategoryText("a", "a", 2) gives "#a;a0;a1;". The closing semicolon lets several results be
    // joined directly, since the next "#" then starts a new entry.
    std::string text = "#" + name;
    for (int i = 0; i < n; ++i)
        text += ";" + prefix + std::to_string(i);
    return text + ";";
}

// Lists unlock_Levels in catalogue order, so one comparison checks the prices, the order of the
// categories and how many were built.
std::vector<int> Prices(const LevelManager& catalogue) {
    std::vector<int> prices;
    for (const CategoryInfo& category : catalogue.Categories())
        prices.push_back(category.unlock_Levels);
    return prices;
}

} // namespace

// The price is k times the number of earlier levels, rounded to a whole number and then cut down
// to a multiple of ten. Rounding has to come first: 0.5 x 39 = 19.5 becomes 20 and stays 20, while
// cutting 19.5 directly would give 10. A product beyond int is capped before the cut, so 2.0 x
// 1000000000000 ends at 2147483640 and not at 2147483647.
TEST(LevelManagerRules, LockPriceRoundsHalfToEvenThenDownToTens) {
    struct Case {
        double k;
        std::int64_t earlier;
        int price;
    };
    const Case cases[] = {
        {0.5, 0, 0},   {0.5, 10, 0},
        {0.5, 20, 10}, {0.5, 25, 10}, // 12.5 → 12
        {0.5, 39, 20},                // 19.5 → 20
        {0.5, 45, 20},                // 22.5 → 22
        {0.5, 41, 20},                // 20.5 → 20
        {1.5, 7, 10},                 // 10.5 → 10
        {1.0, 59, 50}, {2.0, 1000000000000, std::numeric_limits<int>::max() / 10 * 10},
    };
    for (const Case& c : cases) {
        // Names the inputs of the running case in a failure message, because the assertion line is
        // the same for the whole table.
        SCOPED_TRACE(testing::Message() << c.k << " x " << c.earlier);
        EXPECT_EQ(LevelManager::LockPrice(c.k, c.earlier), c.price);
    }
}

TEST(LevelManagerRules, AdvertPositions) {
    struct Case {
        int first, interval;
        std::vector<int> adPositions; // 1-based, among 1..30
    };
    // An interval of 0 leaves the first position as the sole advert level instead of dividing by
    // zero. A negative interval steps like its positive value: 3 with −10 gives 3, 13 and 23.
    const Case cases[] = {
        {8, 10, {8, 18, 28}},
        // The remainder keeps the dividend's sign: 2 − 12 = −10 counts.
        {12, 10, {2, 12, 22}},
        {5, 0, {5}},
        {3, -10, {3, 13, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "/" << c.interval);
        std::vector<int> found;
        // IsAdLevel takes a 0-based index while the table holds 1-based positions, hence the i +
        // 1.
        for (int i = 0; i < 30; ++i)
            if (LevelManager::IsAdLevel(i, c.first, c.interval)) found.push_back(i + 1);
        EXPECT_EQ(found, c.adPositions);
    }
    // The distance has to be worked out in more than 32 bits. The position is 2147483648 and the
    // first is −2147483648, so they lie 4294967296 apart, which leaves 4 when divided by 7.
    // Wrapping 32-bit arithmetic would make the distance 0 and report an advert level.
    EXPECT_FALSE(
        LevelManager::IsAdLevel(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 7));
}

// Names are split at semicolons, trimmed of spaces and tabs, and dropped when empty before they
// are counted. "a;b;;" therefore has two names and is refused, while "a;;b;\tc;" has three and is
// taken.
TEST_F(CatalogueFixture, RemoteLevelListReplacesTheBuiltInOneOnlyWithMoreThanTwoNames) {
    struct Case {
        const char* remote;
        std::vector<std::string> levels;
    };
    const std::vector<std::string> builtIn = {"L0", "L1", "L2", "L3"};
    const Case cases[] = {
        {"", builtIn},
        {"a;b", builtIn},
        {"a;b;;", builtIn},
        {"a;;;", builtIn},
        {" a ; b ; c ", {"a", "b", "c"}},
        {"a;;b;\tc;", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        config.remote_levels = c.remote;
        // The same catalogue goes through Init for every row, so this also shows that a list from
        // an earlier call leaves nothing behind.
        catalogue.Init(config);
        EXPECT_EQ(catalogue.RuntimeLevels(), c.levels);
        EXPECT_EQ(catalogue.GetTotalLevelsCount(), static_cast<int>(c.levels.size()));
    }
}

// A category without a price of its own costs its lock_k times the levels in the categories built
// before it. With 0.5 and ten levels each, a has 0 before it and costs 0, b gets 5 and drops to 0,
// c gets 10 and costs 10.
TEST_F(CatalogueFixture, PricesFromLockK) {
    struct Case {
        const char* name;
        std::string text;
        const char* info;
        std::vector<int> prices;
    };
    const std::string three =
        CategoryText("a", "a", 10) + CategoryText("b", "b", 10) + CategoryText("c", "c", 10);
    // An explicit "levels" value is kept as it stands, even when it is no multiple of ten. A
    // category's own lock_k applies to that category alone: b costs 2.0 x 10 = 20, and c goes back
    // to 0.5 x 20 = 10. In the skipped-entries row the JSON order c, a, b decides what counts as
    // earlier, giving 0, 10 and 20.
    const Case cases[] = {
        {"top lock_k",
         three,
         R"({"lock_k": 0.5, "categories": [{"key": "a"}, {"key": "b"}, {"key": "c"}]})",
         {0, 0, 10}},
        {"a given price stays",
         three,
         R"({"lock_k": 0.5, "categories": [{"key": "a"}, {"key": "b", "levels": 7}, {"key": "c", "levels": 3}]})",
         {0, 7, 3}},
        {"own lock_k wins",
         three,
         R"({"lock_k": 0.5, "categories": [{"key": "a"}, {"key": "b", "lock_k": 2.0}, {"key": "c"}]})",
         {0, 20, 10}},
        // Entries without a category in the text are skipped and add no levels.
        {"skipped entries",
         three,
         R"({"lock_k": 1.0, "categories": [{"key": "x", "levels": 5}, {"key": "c"}, {"key": "a"}, {"key": "b"}]})",
         {0, 10, 20}},
        {"no lock_k", three, R"({"categories": [{"key": "a"}, {"key": "b"}]})", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseCategories(c.text, c.info);
        catalogue.Init(config);
        EXPECT_EQ(Prices(catalogue), c.prices);
    }
}

// The category info sets the order, not the text: b comes first in the text, yet a is at index 0.
TEST_F(CatalogueFixture, CategoryRecords) {
    // The win is stored before Init, which copies the completed state into the level records it
    // builds.
    Win("b1");
    UseCategories("#b;b0;b1;b2;;#a;a0",
                  R"({"categories": [{"key": "a", "ads": 1, "icon": "star"}, {"key": "b", "levels": 5}]})");
    catalogue.Init(config);
    ASSERT_TRUE(catalogue.CategoriesEnabled());
    ASSERT_EQ(catalogue.Categories().size(), 2u);

    const CategoryInfo& a = catalogue.Categories()[0];
    EXPECT_EQ(a.key, "a");
    EXPECT_EQ(a.icon, "star");
    EXPECT_EQ(a.unlock_Ads, 1);
    EXPECT_EQ(a.levels, (std::vector<LevelInfo>{{"a0", "(a)_a0", false, false, false, false}}));

    const CategoryInfo& b = catalogue.Categories()[1];
    // Without an "icon" entry the key serves as the icon name.
    EXPECT_EQ(b.icon, "b");
    EXPECT_EQ(b.unlock_Levels, 5);
    ASSERT_EQ(b.levels.size(), 3u);
    EXPECT_EQ(b.levels[1].analyticsTag, "(b)_b1");
    // Only b1 is won, so there is a gap before it: one level is completed, the last completed
    // index is 1, and the first open index is still 0. Neither index can be derived from the
    // count.
    EXPECT_EQ(b.GetCompletedLevelsCount(), 1);
    EXPECT_EQ(b.GetLastCompletedLevelsIndex(), 1);
    EXPECT_EQ(b.GetFirstUncompletedLevelIndex(), 0);
}

// With the first position and the interval left as the fixture has them, 8 and 18 are the advert
// positions among twenty levels; the next one, 28, lies past the end.
TEST_F(CatalogueFixture, AdvertLevelsOnlyWhenSwitchedOn) {
    UseCategories(CategoryText("a", "a", 20), R"({"categories": [{"key": "a"}]})");
    for (int unlockWithAd : {0, 1}) {
        SCOPED_TRACE(unlockWithAd);
        config.levels_unlock_with_ad = unlockWithAd;
        catalogue.Init(config);
        std::vector<int> ads, vips;
        const std::vector<LevelInfo>& levels = catalogue.Categories()[0].levels;
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].adLevel) ads.push_back(static_cast<int>(i) + 1);
            if (levels[i].vipLevel) vips.push_back(static_cast<int>(i) + 1);
        }
        EXPECT_EQ(ads, (unlockWithAd ? std::vector<int>{8, 18} : std::vector<int>{}));
        // Both flags have to mark the same positions, so a level shown for an advert is also one
        // that counts for the VIP total.
        EXPECT_EQ(vips, ads);
    }
}

// Entries are built in order and the first bad one ends the work. Those before it stay, and valid
// ones after it, like b behind the entry without a key, are not built.
TEST_F(CatalogueFixture, MalformedCategoryInfoStopsWithAnErrorAndKeepsWhatWasBuilt) {
    struct Case {
        const char* info;
        size_t kept;
        const char* message;
    };
    // Number types are strict in both directions: 10.0 is refused for the integer "levels", and 1
    // is refused for lock_k, which has to be written with a fraction. The message gives the path
    // of the field, so the expected text tells which entry stopped the build.
    const Case cases[] = {
        {R"({"categories": [{"key": "a"}, {"key": "b", "levels": 10.0}]})", 1, "categories[1].levels"},
        {R"({"categories": [{"key": "a", "lock_k": 1}]})", 0, "categories[0].lock_k"},
        {R"({"lock_k": 1, "categories": [{"key": "a"}]})", 0, "lock_k"},
        {R"({"categories": [{"key": "a"}, {"levels": 3}, {"key": "b"}]})", 1, "categories[1].key"},
        {R"({"categories": [{"key": "a"}, {"key": "b", "icon": 3}]})", 1, "categories[1].icon"},
        {R"({"categories": [{"key": "a"}, {"key": "b", "ads": 99999999999}]})", 1, "out of range"},
        {R"({"categories": [{"key": "a"}, 7]})", 1, "categories[1]"},
        {R"({"lock_k": 0.5})", 0, "\"categories\""},
        {R"([1, 2])", 0, "expected an object"},
        {R"({"categories": [)", 0, "categories_info_remote"},
    };
    Win("a0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        // A stored −1 makes Init count the points anew. Without this reset the total from the
        // previous row would stay and hide a missing recount.
        Store().SetNoxelPoints(-1);
        UseCategories("#a;a0;a1;;#b;b0", c.info);
        // Capturing starts right before Init, so the count below holds what Init logged.
        LogCapture log;
        catalogue.Init(config);
        EXPECT_EQ(catalogue.Categories().size(), c.kept);
        EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1);
        // The counters are still brought up to date.
        int completed = c.kept > 0 ? 1 : 0;
        // a0 is the one won level. It counts when category a was built; with no category kept the
        // plain list applies, a0 is not in it, and the total is 0.
        EXPECT_EQ(Store().NoxelPoints(), completed);
        EXPECT_EQ(catalogue.NextLevelNumberInGameUI(), completed + 1);
    }
}

// The switch is compared with 0, not tested for being positive: −1 withholds the point just as 1
// does.
TEST_F(CatalogueFixture, OnlyAGiftScreenSwitchOfZeroPaysThePointOfAFirstWin) {
    for (auto [giftScreen, points] : {std::pair{0, 1}, {1, 0}, {-1, 0}}) {
        SCOPED_TRACE(giftScreen);
        // Both steps are needed for a fresh start. Booking writes the store to disk, so dropping
        // the instance alone would bring the earlier win of L0 back, and a repeated win pays no
        // point.
        UserProgress::ResetInstance();
        std::filesystem::remove(data.Path() / "data.gd");
        config.enable_gift_screen = giftScreen;
        catalogue.Init(config);
        LevelInfo level{"L0", "L0"};
        catalogue.LevelCompleted(level);
        EXPECT_EQ(Store().NoxelPoints(), points);
    }
}

// The info JSON is handed over as usual, but an empty categoriesInfoFile still ends in an error
// and no categories.
TEST_F(CatalogueFixture, TheRemoteCategoryInfoNeedsTheBuiltInOne) {
    UseCategories("#a;a0", R"({"categories": [{"key": "a"}]})");
    catalogue.categoriesInfoFile.clear();
    LogCapture log;
    catalogue.Init(config);
    EXPECT_TRUE(catalogue.Categories().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "no category-info file is set"), 1);
}

TEST_F(CatalogueFixture, CategoriesNeedTheSwitchAndTheGateFileAndOneBuiltCategory) {
    const char* info = R"({"categories": [{"key": "a"}]})";
    UseCategories("#a;a0", info);
    // The enabled state is checked first, so that the later checks show a change and not a setup
    // that never worked.
    catalogue.Init(config);
    EXPECT_TRUE(catalogue.CategoriesEnabled());

    // Nothing but the switch differs from the enabled setup above. Init also has to clear the
    // categories it built before.
    config.categories_on = 0;
    catalogue.Init(config);
    EXPECT_FALSE(catalogue.CategoriesEnabled());
    EXPECT_TRUE(catalogue.Categories().empty());

    // The text has b and the info names a, so no entry matches and no category is built. An empty
    // result counts as categories being off.
    UseCategories("#b;b0", info);
    catalogue.Init(config);
    EXPECT_FALSE(catalogue.CategoriesEnabled());

    UseCategories("#a;a0", info);
    // Text and info match again here; the cleared file name alone keeps the categories off.
    catalogue.categoriesFile.clear();
    catalogue.Init(config);
    EXPECT_FALSE(catalogue.CategoriesEnabled());
}

// Points are recounted from the wins when they are −1, or when they are 0 with automatic unlocking
// on. A real total such as 7 is left alone. The VIP counter is recounted at −1, while 0 is a valid
// total and stays.
TEST_F(CatalogueFixture, InitBringsPointsAndCountersUpToDate) {
    struct Case {
        int points;
        int autoUnlock;
        int vip;
        int expectedPoints;
        int expectedVip;
    };
    // Two levels won, one of them a VIP level (position 2 with first 2).
    const Case cases[] = {
        {-1, 0, -1, 2, 1},
        {0, 0, 5, 0, 5},
        {0, 1, -1, 2, 1},
        {7, 1, 0, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " " << c.autoUnlock << " " << c.vip);
        UserProgress::ResetInstance();
        // Wins and counters have to be in the store before Init, which works out the totals from
        // them.
        Win("a0");
        Win("a1");
        Store().SetNoxelPoints(c.points);
        Store().SetVipLevels(c.vip);
        UseCategories("#a;a0;a1;a2", R"({"categories": [{"key": "a"}]})");
        config.levels_unlock_with_ad = 1;
        config.levels_ad_first = 2;
        config.categories_auto_unlock = c.autoUnlock;
        catalogue.Init(config);
        EXPECT_EQ(Store().NoxelPoints(), c.expectedPoints);
        EXPECT_EQ(Store().VipLevels(), c.expectedVip);
        // The next number is the completed count plus one, 2 + 1 = 3, whatever the points say.
        EXPECT_EQ(catalogue.NextLevelNumberInGameUI(), 3);
    }
}

// The count runs over the list in use. In plain mode s is not listed, which leaves L1; in category
// mode L1 is not listed and s is found in both a and b, which makes 2.
TEST_F(CatalogueFixture, CompletedCountsTwiceForASceneInTwoCategoriesButOnceInThePlainList) {
    Win("L1");
    Win("s");
    catalogue.Init(config);
    EXPECT_EQ(catalogue.CalculateCompletedLevelCount(), 1);
    UseCategories("#a;s;x;;#b;s", R"({"categories": [{"key": "a"}, {"key": "b"}]})");
    catalogue.Init(config);
    EXPECT_EQ(catalogue.CalculateCompletedLevelCount(), 2);
}

// The first level not yet won is next, in list order, so the gap at L1 is filled before L3
// although L2 is already won.
TEST_F(CatalogueFixture, NextLevelInPlainMode) {
    catalogue.Init(config);
    EXPECT_EQ(catalogue.GetNextLevelToPlay(), (LevelInfo{"L0", "L0"}));
    Win("L0");
    Win("L2");
    EXPECT_EQ(catalogue.GetNextLevelToPlay(), (LevelInfo{"L1", "L1"}));
    Win("L1");
    EXPECT_EQ(catalogue.GetNextLevelToPlay()->sceneName, "L3");

    // Every level won: a replay from index 2 up that avoids the last won index.
    Win("L3");
    // Replay may pick index 2 or 3, and 3 was won last, which leaves L2. The choice is random, so
    // one call would prove little.
    catalogue.SetLastCompletedLevelIndex(3);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(catalogue.GetNextLevelToPlay()->sceneName, "L2");
}

// The level number is 1-based and wraps round the four levels: 7 gives index 6 % 4 = 2, so L2.
// Zero and negative numbers fall back to the first level, including the smallest int, from which 1
// cannot be subtracted.
TEST_F(CatalogueFixture, NextLevelInTheUnlockedBuildFollowsTheLevelNumber) {
    UnlockedBuild = true;
    catalogue.Init(config);
    struct Case {
        int number;
        const char* scene;
    };
    const Case cases[] = {{1, "L0"},
                          {4, "L3"},
                          {5, "L0"},
                          {7, "L2"},
                          {0, "L0"},
                          {-6, "L0"},
                          {std::numeric_limits<int>::min(), "L0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        catalogue.SetNextLevelNumberInGameUI(c.number);
        EXPECT_EQ(catalogue.GetNextLevelToPlay()->sceneName, c.scene);
    }
}

TEST_F(CatalogueFixture, UnlockedBuildWalksOnThroughLevelsWonBefore) {
    UnlockedBuild = true;
    Win("L1");
    catalogue.Init(config);
    std::vector<std::string> played;
    // Set after Init, because Init counts the earlier win of L1 and would leave the number at 2.
    catalogue.SetNextLevelNumberInGameUI(1);
    for (int i = 0; i < 5; ++i) {
        LevelInfo level = *catalogue.GetNextLevelToPlay();
        played.push_back(level.sceneName);
        // In the plain list of the unlocked build a repeated win raises the number too. Otherwise
        // the walk would stay on L1 for good, as it was won before the start.
        catalogue.LevelCompleted(level);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"L0", "L1", "L2", "L3", "L0"}));
}

// Unlike the plain walk above, booking the same category level again, as a win or as a skip,
// leaves the number where the first win put it.
TEST_F(CatalogueFixture, InTheUnlockedBuildWithCategoriesOnlyAFirstWinRaisesTheLevelNumber) {
    UnlockedBuild = true;
    UseCategories("#a;a0;a1;a2", R"({"categories": [{"key": "a"}]})");
    catalogue.Init(config);
    LevelInfo level = catalogue.Categories()[0].levels[0];
    catalogue.LevelCompleted(level);
    EXPECT_EQ(catalogue.NextLevelNumberInGameUI(), 2);
    catalogue.LevelCompleted(level);
    catalogue.LevelSkipped(level);
    EXPECT_EQ(catalogue.NextLevelNumberInGameUI(), 2);
}

TEST_F(CatalogueFixture, LevelsThatFailedToLoadArePassedOver) {
    struct Case {
        const char* name;
        bool unlocked;
        std::vector<std::string> won;
        std::vector<std::string> failed;
        std::optional<std::string> next;
    };
    // Failed levels are passed over in each way of choosing: by first open level, by random
    // replay, which goes on past the end to L0, and by number. When nothing is left to load the
    // answer is empty, so the search has to end after one round.
    const Case cases[] = {
        {"first not won", false, {"L0"}, {"L1"}, "L2"},
        // Every level won: the random replay from index 2 up lands on failed levels and walks on.
        {"all won", false, {"L0", "L1", "L2", "L3"}, {"L2", "L3"}, "L0"},
        {"unlocked, by number", true, {}, {"L0"}, "L1"},
        {"nothing loads", false, {}, {"L0", "L1", "L2", "L3"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserProgress::ResetInstance();
        std::filesystem::remove(data.Path() / "data.gd");
        UnlockedBuild = c.unlocked;
        // Failed loads are remembered in the catalogue, not in the store. A copy per row keeps the
        // marks of one case out of the next.
        LevelManager fresh = catalogue;
        fresh.Init(config);
        // These wins come after Init, so the choice has to read the store at the time of the call.
        for (const std::string& level : c.won)
            Win(level);
        for (const std::string& level : c.failed)
            fresh.MarkLoadFailed(level);
        LogCapture log;
        std::optional<LevelInfo> next = fresh.GetNextLevelToPlay();
        EXPECT_EQ(next ? std::optional(next->sceneName) : std::nullopt, c.next);
    }

    UnlockedBuild = false;
    UseCategories("#a;a0;a1;a2;a3", R"({"categories": [{"key": "a"}]})");
    catalogue.Init(config);
    // In category mode the search goes forward from the last completed level: past a1 and a2 to
    // a3. It does not go back to a0 once a3 has failed as well.
    catalogue.SetLastCompletedLevel("a0");
    catalogue.MarkLoadFailed("a1");
    catalogue.MarkLoadFailed("a2");
    EXPECT_EQ(catalogue.GetNextLevelToPlay()->sceneName, "a3");
    catalogue.MarkLoadFailed("a3");
    EXPECT_EQ(catalogue.GetNextLevelToPlay(), std::nullopt) << "back to the category screen";
}

TEST_F(CatalogueFixture, ThePlainListReplacesCategoriesWhenAsked) {
    UseCategories("#a;a0;a1", R"({"categories": [{"key": "a"}]})");
    catalogue.Init(config);
    ASSERT_TRUE(catalogue.CategoriesEnabled());
    // Unlike an Init with the switch off, this changes the mode and keeps the category records.
    catalogue.UsePlainList();
    EXPECT_FALSE(catalogue.CategoriesEnabled());
    EXPECT_EQ(catalogue.GetNextLevelToPlay()->sceneName, "L0");
    EXPECT_EQ(catalogue.Categories().size(), 1u) << "the categories stay for the screens";
}

// The replay normally starts at index 2, which lies past the end of these lists, so the start has
// to be brought into range. With A and B, avoiding index 0 leaves B; with A alone the level just
// won is given again.
TEST_F(CatalogueFixture, ShortAndEmptyPlainListsStillAnswer) {
    for (std::vector<std::string> levels :
         {std::vector<std::string>{"A"}, std::vector<std::string>{"A", "B"}}) {
        SCOPED_TRACE(levels.size());
        // The runtime list is built by Init, so new Levels take effect with the call that follows.
        catalogue.Levels = levels;
        catalogue.Init(config);
        for (const std::string& level : levels)
            Win(level);
        catalogue.SetLastCompletedLevelIndex(0);
        std::optional<LevelInfo> next = catalogue.GetNextLevelToPlay();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->sceneName, levels.back());
    }

    catalogue.Levels.clear();
    catalogue.Init(config);
    LogCapture log;
    EXPECT_EQ(catalogue.GetNextLevelToPlay(), std::nullopt);
    EXPECT_EQ(catalogue.GetRandomLevelIndexButNot(0), -1);
    UnlockedBuild = true;
    EXPECT_EQ(catalogue.GetNextLevelToPlay(), std::nullopt);
    // The three queries above log two such errors between them; an empty list is reported and
    // answered, not indexed.
    EXPECT_EQ(log.Count(LogLevel::Error, "empty"), 2);
}

// A draw that hits the index to avoid is repeated, up to a limit, so the call ends even when no
// other index exists.
TEST_F(CatalogueFixture, RandomReplayIndex) {
    catalogue.Levels = {"L0", "L1", "L2"};
    catalogue.Init(config);
    // Only index 2 can be drawn: after 20 draws of it, it is returned anyway.
    EXPECT_EQ(catalogue.GetRandomLevelIndexButNot(2), 2);

    catalogue.Levels = {"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"};
    catalogue.Init(config);
    std::set<int> drawn;
    // Eight indexes, 2 to 9, can be drawn and 5 is to be avoided. The set gathers the results so
    // that the bounds can be read from its two ends.
    for (int i = 0; i < 100; ++i)
        drawn.insert(catalogue.GetRandomLevelIndexButNot(5));
    EXPECT_EQ(drawn.count(5), 0u);
    EXPECT_GE(*drawn.begin(), 2);
    EXPECT_LE(*drawn.rbegin(), 9);

    // A start of 12 is past the ten levels and still has to give a valid index. Passing −1
    // excludes nothing.
    catalogue.StartRandomizeLevelIndex = 12;
    for (int i = 0; i < 20; ++i) {
        int index = catalogue.GetRandomLevelIndexButNot(-1);
        EXPECT_TRUE(index >= 0 && index < 10) << index;
    }
}

// The next level follows the last completed scene, found without regard to case, and not the
// stored wins. After b0 comes a1, since b0 is in category b alone; an empty or unknown name gives
// no level.
TEST_F(CatalogueFixture, NextLevelInCategoryMode) {
    UseCategories("#a;a0;a1;;#b;b0;a1;b2", R"({"categories": [{"key": "a"}, {"key": "b"}]})");
    catalogue.Init(config);
    struct Case {
        const char* last;
        std::optional<std::string> next;
    };
    const Case cases[] = {
        {"a0", "a1"},
        {"A0", "a1"},
        // The first category that lists the scene decides; its last level leads back to the list.
        {"a1", std::nullopt},
        {"b0", "a1"},
        {"b2", std::nullopt},
        {"", std::nullopt},
        {"zz", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        catalogue.SetLastCompletedLevel(c.last);
        std::optional<LevelInfo> next = catalogue.GetNextLevelToPlay();
        // Presence is compared first, and the names are read when both exist, so a mismatch is
        // reported without reading an empty optional.
        EXPECT_EQ(next.has_value(), c.next.has_value());
        if (next && c.next) {
            EXPECT_EQ(next->sceneName, *c.next);
        }
    }
    // a1 is listed in both categories; the tag shows that the record came from a, where a0 is.
    EXPECT_EQ(catalogue.GetNextLevelInCategory("a0")->analyticsTag, "(a)_a1");
}

TEST_F(CatalogueFixture, BookingAWin) {
    catalogue.Init(config);
    Store().SetNoxelPoints(4);
    // The lower-case name differs from the list's L2 on purpose: the win is stored and read back
    // under the name given, while the list index is found ignoring case.
    LevelInfo level{"l2", "l2"};
    level.vipLevel = true;
    Store().SetVipLevels(0);
    catalogue.LevelCompleted(level);

    EXPECT_EQ(Store().NoxelPoints(), 5);
    EXPECT_EQ(Store().VipLevels(), 1);
    EXPECT_EQ(catalogue.NextLevelNumberInGameUI(), 2);
    EXPECT_EQ(catalogue.GetLevelCompletedTimes("l2"), 1);
    EXPECT_EQ(catalogue.LastCompletedLevel(), "l2");
    EXPECT_EQ(catalogue.LastCompletedLevelIndex(), 2); // found ignoring case
    // Booking changes the caller's record as well, and the remembered last level equals that
    // updated record.
    EXPECT_TRUE(level.completedLevel);
    EXPECT_EQ(catalogue.LastCompleteLevelInfo(), level);

    // A second win only counts.
    catalogue.LevelCompleted(level);
    EXPECT_EQ(Store().NoxelPoints(), 5);
    EXPECT_EQ(Store().VipLevels(), 1);
    EXPECT_EQ(catalogue.NextLevelNumberInGameUI(), 2);
    EXPECT_EQ(catalogue.GetLevelCompletedTimes("l2"), 2);

    LevelInfo outside{"Elsewhere", "Elsewhere"};
    catalogue.LevelCompleted(outside);
    // A level that is not in the list can be booked too; its index becomes −1 and does not keep
    // the old value 2.
    EXPECT_EQ(catalogue.LastCompletedLevelIndex(), -1);
}

TEST_F(CatalogueFixture, BookingSavesTheStore) {
    catalogue.Init(config);
    LevelInfo level{"L0", "L0"};
    catalogue.LevelCompleted(level);
    // Dropping the instance forces a read from disk, so the checks pass only if LevelCompleted has
    // saved the store itself.
    UserProgress::ResetInstance();
    EXPECT_EQ(catalogue.GetLevelCompletedTimes("L0"), 1);
    EXPECT_EQ(catalogue.LastCompletedLevel(), "L0");
}

// Books one level from an empty store, either way, and returns the complete state: stored numbers
// and texts, the caller's record and the categories. Comparing it whole also catches differences
// in values nobody thought to name.
TEST_F(CatalogueFixture, ASkipBooksExactlyLikeAWin) {
    auto book = [&](bool skip, int giftScreen) {
        UserProgress::ResetInstance();
        std::filesystem::remove(data.Path() / "data.gd");
        config.enable_gift_screen = giftScreen;
        UseCategories("#a;a0;a1", R"({"categories": [{"key": "a"}]})");
        config.levels_unlock_with_ad = 1;
        // Makes the first level an advert level, so that the VIP counter takes part in the
        // comparison.
        config.levels_ad_first = 1;
        catalogue.Init(config);
        LevelInfo level = catalogue.Categories()[0].levels[0];
        skip ? catalogue.LevelSkipped(level) : catalogue.LevelCompleted(level);
        // make_tuple stores copies, so the first result survives the reset done for the second.
        return std::make_tuple(Store().IntValues, Store().StringValues, level, catalogue.Categories());
    };
    for (int giftScreen : {0, 1}) {
        SCOPED_TRACE(giftScreen);
        auto won = book(false, giftScreen);
        auto skipped = book(true, giftScreen);
        // With the gift screen on, the gift screen pays a win's point; a skip, which never reaches
        // it, earns its own.
        EXPECT_EQ(std::get<0>(won).at("NoxelPoints"), giftScreen ? 0 : 1);
        EXPECT_EQ(std::get<0>(skipped).at("NoxelPoints"), 1);
        // Levels out the one permitted difference, already checked above, so that everything else
        // can be compared at once.
        std::get<0>(skipped)["NoxelPoints"] = std::get<0>(won).at("NoxelPoints");
        EXPECT_EQ(skipped, won);
        EXPECT_EQ(std::get<0>(won).at("VipLevels"), 1);
        EXPECT_TRUE(std::get<3>(won)[0].levels[0].completedLevel);
    }
}

// The record booked comes from b, where s follows y, yet the copy in a has to be marked too. The
// scene name is what links them, as their tags carry different category keys.
TEST_F(CatalogueFixture, BookingMarksTheSceneInEveryCategory) {
    UseCategories("#a;s;x;;#b;y;s", R"({"categories": [{"key": "a"}, {"key": "b"}]})");
    catalogue.Init(config);
    LevelInfo level = *catalogue.GetNextLevelInCategory("y");
    catalogue.LevelCompleted(level);
    EXPECT_TRUE(catalogue.Categories()[0].levels[0].completedLevel);
    EXPECT_TRUE(catalogue.Categories()[1].levels[1].completedLevel);
    EXPECT_FALSE(catalogue.Categories()[1].levels[0].completedLevel);
}

// Counters already at the largest int stay there instead of wrapping to a negative value.
TEST_F(CatalogueFixture, CountersDoNotOverflow) {
    catalogue.Init(config);
    Store().SetNoxelPoints(std::numeric_limits<int>::max());
    catalogue.SetNextLevelNumberInGameUI(std::numeric_limits<int>::max());
    // A plain increment would turn −3 into −2, which does not read as a win; after booking, the
    // level has to count as completed all the same.
    Store().SetInt("L0_completed", -3);
    LevelInfo level{"L0", "L0"};
    catalogue.LevelCompleted(level);
    EXPECT_EQ(Store().NoxelPoints(), std::numeric_limits<int>::max());
    EXPECT_EQ(catalogue.NextLevelNumberInGameUI(), std::numeric_limits<int>::max());
    EXPECT_TRUE(catalogue.WasCompleted("L0"));
}

// A level is locked while the one before it has not been won. L1 is therefore locked although it
// was won itself, and l2 is open because L1 was. The unlocked build lifts this. Opening a level
// also sets the level number to its 1-based position, or to 0 for a name outside the list.
TEST_F(CatalogueFixture, LevelOpenedByName) {
    catalogue.Init(config);
    Win("L1");
    struct Case {
        const char* name;
        bool unlocked;
        bool locked;
        int number;
    };
    const Case cases[] = {
        {"L0", false, false, 1}, {"L1", false, true, 2}, {"l2", false, false, 3},
        {"L3", false, true, 4},  {"L3", true, false, 4}, {"Nowhere", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnlockedBuild = c.unlocked;
        LevelInfo level = catalogue.CreateLevelInfoForEditorLevel(c.name);
        EXPECT_EQ(level.sceneName, c.name);
        EXPECT_EQ(level.analyticsTag, c.name);
        EXPECT_EQ(level.lockedLevel, c.locked);
        EXPECT_EQ(catalogue.NextLevelNumberInGameUI(), c.number);
    }
}

TEST_F(CatalogueFixture, CategoryLookupsAndUnlocks) {
    UseCategories("#a;a0;;#b;b0;;#c;c0",
                  R"({"categories": [{"key": "a"}, {"key": "Tap", "levels": 10}, {"key": "b", "levels": 10},
                                     {"key": "c", "levels": 20}]})");
    catalogue.Init(config);
    // "Tap" has no levels in the text and is skipped, which puts b at index 1.
    EXPECT_EQ(catalogue.GetCategoryById("B"), &catalogue.Categories()[1]);
    EXPECT_EQ(catalogue.GetCategoryById("Tap"), nullptr);

    EXPECT_TRUE(catalogue.Categories()[0].IsUnlocked());
    EXPECT_FALSE(catalogue.Categories()[1].IsUnlocked());
    // The range leaves out its lower end and includes its upper one: 10 lies within 5 to 10, but
    // not within 10 to 19, and neither does 20.
    EXPECT_EQ(catalogue.GetNewlyUnlockedCategory(5, 10), &catalogue.Categories()[1]);
    EXPECT_EQ(catalogue.GetNewlyUnlockedCategory(10, 19), nullptr);
    catalogue.Categories()[1].SetIsUnlocked(true);
    EXPECT_EQ(Store().GetInt("b", 0), 1);
    // Both 10 and 20 lie in this range; b has been unlocked by now and is passed over, so c is the
    // answer.
    EXPECT_EQ(catalogue.GetNewlyUnlockedCategory(5, 30), &catalogue.Categories()[2]);

    LevelInfo level{"a0", "a0"};
    EXPECT_FALSE(level.IsAdForLevelWatched());
    level.SetIsAdForLevelWatched(true);
    EXPECT_EQ(Store().GetInt("ad_a0", 0), 1);
    EXPECT_TRUE(level.IsAdForLevelWatched());
}

// Nothing but the switch is set, so text and info come from the content files named by the
// catalogue. The expected values follow that content and have to change along with it.
TEST_F(CatalogueFixture, BuiltInCategoryFilesAreReadWhenNoRemoteValues) {
    config.categories_on = 1;
    catalogue.Init(config);
    ASSERT_EQ(catalogue.Categories().size(), 4u);
    EXPECT_EQ(catalogue.Categories()[0].key, "basics");
    ASSERT_GE(catalogue.Categories()[0].levels.size(), 3u);
    EXPECT_EQ(catalogue.Categories()[0].levels.front().sceneName, "Level_TapStar");
}

TEST(LevelManagerAsset, ReadsTheAuthoredFields) {
    std::vector<std::string> errors;
    auto asset = LevelManager::FromText(R"({"StartRandomizeLevelIndex": 3, "Levels": ["a", "b"],
        "categoriesFile": "levels/categories.txt", "categoriesInfoFile": "levels/categories_info.json"})",
                                        "test.json", errors);
    // The message is evaluated on failure only; after a good load the error list is empty and has
    // no front.
    ASSERT_TRUE(asset) << errors.front();
    EXPECT_EQ(asset->StartRandomizeLevelIndex, 3);
    EXPECT_EQ(asset->Levels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(asset->categoriesInfoFile, "levels/categories_info.json");
    // The text leaves this field out, so it keeps its default.
    EXPECT_EQ(asset->addLevelPrefix, "new_levels");
}

// Errors are gathered across fields instead of stopping at the first, and one is enough to return
// no asset. Field names are case-sensitive, so "levels" is unknown, and a content path has to
// exist at load time.
TEST(LevelManagerAsset, RefusesBadFilesNamingEveryField) {
    struct Case {
        const char* text;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {R"({"Levels": "a", "StartRandomizeLevelIndex": 1.5})",
         {"t.json: /: Levels: expected an array, found the string \"a\"",
          "t.json: /: StartRandomizeLevelIndex: expected an integer, found the number 1.5"}},
        {R"({"levels": []})", {"t.json: /: levels: unknown field"}},
        {R"({"categoriesFile": "levels/none.txt"})",
         {"t.json: /: categoriesFile: no content file \"levels/none.txt\""}},
        {R"({"Levels": [1]})", {"t.json: /: Levels[0]: expected a string, found the number 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        EXPECT_EQ(LevelManager::FromText(c.text, "t.json", errors), nullptr);
        EXPECT_EQ(errors, c.errors);
    }
    // Text that is not valid JSON gives a single error, as there are no fields to go through.
    std::vector<std::string> errors;
    EXPECT_EQ(LevelManager::FromText("[", "t.json", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
}

TEST(LevelManagerAsset, TheBundledCatalogueLoadsOnceAndIsShared) {
    // Starts without assets loaded by earlier tests, so the first load below is a real one.
    Engine::Reset();
    auto asset = LevelManager::LoadAsset("levels/LevelManager");
    ASSERT_TRUE(asset);
    ASSERT_FALSE(asset->Levels.empty());
    EXPECT_EQ(asset->Levels.front(), "Level_TapStar");
    EXPECT_EQ(LevelManager::LoadAsset("levels/LevelManager"), asset);

    LogCapture log;
    EXPECT_EQ(LevelManager::LoadAsset("levels/Nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "levels/Nothing.json"), 1);
    Engine::Reset();
    // The old pointer is still held here, so its address cannot be reused, and a different address
    // proves that a new object was loaded.
    EXPECT_NE(LevelManager::LoadAsset("levels/LevelManager"), asset);
    Engine::Reset();
}

// A path loads the asset and null is a valid way to leave the field empty. An unknown path or a
// value of another type fails, leaves the field empty and records an error in the context.
TEST(LevelManagerAsset, ASceneFieldNamesItByPath) {
    Engine::Reset();
    struct Case {
        const char* json;
        bool ok;
        bool set;
    };
    const Case cases[] = {
        {R"("levels/LevelManager")", true, true},
        {"null", true, false},
        {R"("levels/Nothing")", false, false},
        {"3", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        DataDocument document;
        std::string error;
        ASSERT_TRUE(document.Parse(c.json, error));
        LoadContext ctx("scene.json");
        std::shared_ptr<LevelManager> field;
        LogCapture log;
        EXPECT_EQ(FieldCodec<std::shared_ptr<LevelManager>>::Read(document.Root(), field, ctx), c.ok);
        EXPECT_EQ(field != nullptr, c.set);
        EXPECT_EQ(ctx.HasErrors(), !c.ok);
    }
    Engine::Reset();
}
