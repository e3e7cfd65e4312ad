/*
 * Runs the level-list tools on small catalogues and compares whole results. The first tests need
 * no files: they pass name lists to a static function that reorders a sequence in place. The rest
 * use a fixture that writes scenes, a category text and a category-info JSON into a temporary
 * folder, points the shared content root there and puts the old root back at the end. A test must
 * write its files before it calls the catalogue, which reads them from that root.
 */
#include "core/LevelManager.h"
#include "engine/assets/Assets.h"
#include "engine/log/LogCapture.h"
#include "tests/core/CatalogueFixture.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

std::vector<int> PositionsOf(const std::vector<std::string>& sequence,
                             const std::vector<std::string>& levels) {
    std::vector<int> positions;
    for (const std::string& level : levels)
        positions.push_back(
            static_cast<int>(std::find(sequence.begin(), sequence.end(), level) - sequence.begin()));
    return positions;
}

// A catalogue whose built-in files live in a content folder of the test's own.
class CatalogueToolsTest : public test::CatalogueFixture {
protected:
    // The old root is saved in the initializer list, before the body replaces it. Four levels with
    // matching minimal scenes give a catalogue without scene problems, so a test only has to spoil
    // the part it is about.
    CatalogueToolsTest() : previousRoot(Assets::ContentRoot()) {
        Assets::SetContentRoot(content.Path());
        catalogue.Levels = {"A", "B", "C", "D"};
        catalogue.categoriesFile = "categories.txt";
        catalogue.categoriesInfoFile = "info.json";
        std::filesystem::create_directories(content.Path() / "scenes");
        for (const char* scene : {"A", "B", "C", "D"})
            WriteScene(scene, R"({"objects": [{"name": "Root"}]})");
    }
    ~CatalogueToolsTest() override { Assets::SetContentRoot(previousRoot); }

    void WriteScene(const std::string& name, const std::string& json) {
        content.Write("scenes/" + name + ".json", json);
    }
    // In the category text a line starting with # opens a category and the lines below it name its
    // levels; the tests put a blank line between categories.
    void WriteFiles(const std::string& text, const std::string& info) {
        content.Write("categories.txt", text);
        content.Write("info.json", info);
    }

    test::TempFolder content;
    std::filesystem::path previousRoot;
};

} // namespace

// For {s10, s50, s80} in s0 to s99 the first level stays at 10 as the anchor; with a step of 30
// the others move to 10 + 30 = 40 and 40 + 30 = 70.
TEST(DistributeCategoryLevels, SpreadsFromTheFirstLevel) {
    struct Case {
        int sequenceLength;
        std::vector<std::string> levels;
        std::vector<int> positions;
    };
    const Case cases[] = {
        // (100 − 10) / 2 − 1 = 44, capped at 30 for fewer than 5 levels.
        {100, {"s10", "s50", "s80"}, {10, 40, 70}},
        // Five or more levels keep their step: (100 − 10) / 5 − 1 = 17, and (200 − 10) / 5 − 1 = 37.
        {100, {"s10", "s20", "s30", "s40", "s50", "s60"}, {10, 27, 44, 61, 78, 95}},
        {200, {"S10", "s20", "s30", "s40", "s50", "s60"}, {10, 47, 84, 121, 158, 195}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels.size());
        std::vector<std::string> sequence = Numbered("s", c.sequenceLength);
        // The first level is found ignoring case; the others are moved by their exact names.
        if (c.levels.front() == "S10") sequence[10] = "S10";
        LevelManager::DistributeCategoryLevels(c.levels, sequence);
        EXPECT_EQ(sequence.size(), static_cast<size_t>(c.sequenceLength));
        EXPECT_EQ(PositionsOf(sequence, c.levels), c.positions);
    }
}

TEST(DistributeCategoryLevels, LeavesTheSequenceWholeWhenItCannotSpread) {
    const std::vector<std::string> original = Numbered("s", 10);
    std::vector<std::string> sequence = original;
    LevelManager::DistributeCategoryLevels({"s3"}, sequence);
    EXPECT_EQ(sequence, original);

    LogCapture log;
    // Without its first level in the sequence there is no anchor, so s3 stays where it was and one
    // warning names the missing level.
    LevelManager::DistributeCategoryLevels({"missing", "s3"}, sequence);
    EXPECT_EQ(sequence, original);
    EXPECT_EQ(log.Count(LogLevel::Warning, "missing"), 1);

    // The first level last: the step is (10 − 9) / 2 − 1 = −1, and the insertion points fall past
    // the end of the shortened sequence.
    LevelManager::DistributeCategoryLevels({"s9", "s0", "s1"}, sequence);
    ASSERT_EQ(sequence.size(), original.size());
    EXPECT_EQ(std::vector<std::string>(sequence.end() - 3, sequence.end()),
              (std::vector<std::string>{"s1", "s9", "s0"}));
}

// The order of the expected list is part of the check: list length, plain list entries, category
// levels, fields of the info file, then the two files compared in both directions.
TEST_F(CatalogueToolsTest, ValidationFindsWhatWouldBreakPlay) {
    catalogue.Levels = {"Ghost", "Ghost"};
    WriteFiles("#cat\nA\nPhantom\n\n#lonely\nB\n",
               R"({"categories": [{"key": "nowhere"}, {"key": "cat", "ads": 1.5}]})");
    LogCapture log;
    // Only A and B are passed as known scenes, so Ghost and Phantom are unknown. The second Ghost
    // also counts as a repeat.
    std::vector<std::string> problems = catalogue.FindCatalogueProblems({"A", "B"});
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            "Levels: 2 levels; replays after every level is won start at index 2, so the list needs more",
            "Levels[0]: no scene \"Ghost\"",
            "Levels[1]: no scene \"Ghost\"",
            "Levels[1]: \"Ghost\" is listed twice",
            "categories.txt: category \"cat\": no scene \"Phantom\"",
            "info.json: categories[1].ads: expected an integer without a decimal point, found the number 1.5",
            "info.json: category \"nowhere\" is not in categories.txt",
            "categories.txt: category \"lonely\" is not in info.json",
        }));
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(problems.size()));
}

TEST_F(CatalogueToolsTest, ValidationRefusesCategoryNamesThatAreProgressKeysAndOverlongCategories) {
    // A is named in all three categories and 101 times in the last, yet no repeat is reported,
    // unlike a repeat in the plain level list. The last category is one level over the limit of
    // 100.
    std::string text = "#NoxelPoints\nA\n\n#ad_x\nA\n\n#big\n";
    for (int i = 0; i < 101; ++i)
        text += "A\n";
    WriteFiles(text, R"({"categories": [{"key": "NoxelPoints"}, {"key": "ad_x"}, {"key": "big"}]})");
    // Three levels reach index 2, where replays start, so the length complaint does not join the
    // list.
    catalogue.Levels = {"A", "B", "C"};
    EXPECT_EQ(
        catalogue.FindCatalogueProblems({"A", "B", "C"}),
        (std::vector<std::string>{
            "categories.txt: category \"NoxelPoints\": the name is a progress key the game already uses",
            "categories.txt: category \"ad_x\": the name is a progress key the game already uses",
            "categories.txt: category \"big\": 101 levels; the level screen shows at most 100",
        }));
}

TEST_F(CatalogueToolsTest, ValidationOfASoundCatalogueAndOfUnreadableFiles) {
    WriteFiles("#cat\nA\nB\n\n#two\nC\nD\n",
               R"({"lock_k": 0.5, "categories": [{"key": "cat"}, {"key": "two"}]})");
    EXPECT_TRUE(catalogue.FindCatalogueProblems({"A", "B", "C", "D"}).empty());

    // The JSON breaks off inside the array. One problem is expected, not three: without parsed
    // info, cat and two are not reported as absent from it.
    content.Write("info.json", "{\"categories\": [");
    std::vector<std::string> problems = catalogue.FindCatalogueProblems({"A", "B", "C", "D"});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].starts_with("info.json: ")) << problems[0];

    std::filesystem::remove(content.Path() / "info.json");
    LogCapture log;
    EXPECT_EQ(catalogue.FindCatalogueProblems({"A", "B", "C", "D"}),
              std::vector<std::string>{"no readable category-info file \"info.json\""});
}

TEST_F(CatalogueToolsTest, ValidationBuildsEveryListedSceneAsTheGameDoes) {
    WriteFiles("#cat\nA\nB\nA\n", R"({"categories": [{"key": "cat"}]})");
    catalogue.Levels = {"A", "C", "D"};
    WriteScene("A", R"({"objects": [{"name": "Star", "position": "up",
        "components": [{"type": "NoSuchComponent"}]}]})");
    WriteScene("B", R"({"objects": [{"name": "Moon", "children": [{"name": "Face", "scale": "big"}]}]})");
    WriteScene("C", "{\"objects\": [");
    // D stays in the list of known scenes passed below, so the name check accepts it and the
    // failure comes from reading its file.
    std::filesystem::remove(content.Path() / "scenes" / "D.json");
    // Two errors from A and one each from C, D and B make five. A is listed three times but
    // reported once, and B comes last because only the category names it.
    std::vector<std::string> problems = catalogue.FindCatalogueProblems({"A", "B", "C", "D"});
    // Each scene once, in plain-list order and then category order, every error with its place.
    ASSERT_EQ(problems.size(), 5u) << testing::PrintToString(problems);
    EXPECT_TRUE(problems[0].starts_with("scenes/A.json: /Star: position: ")) << problems[0];
    EXPECT_TRUE(problems[1].starts_with("scenes/A.json: /Star: components[0]: unknown component type"))
        << problems[1];
    EXPECT_TRUE(problems[2].starts_with("scenes/C.json: ")) << problems[2];
    EXPECT_NE(problems[3].find("scenes/D.json"), std::string::npos) << problems[3];
    EXPECT_TRUE(problems[4].starts_with("scenes/B.json: /Moon/Face: scale: ")) << problems[4];
}

TEST_F(CatalogueToolsTest, Reports) {
    WriteFiles("#cat\nA\nX\n\n#two\nC\nA\n",
               R"({"categories": [{"key": "two"}, {"key": "none"}, {"key": "cat"}]})");
    CategoryMap map = catalogue.BuiltInCategories();
    LogCapture log;
    EXPECT_EQ(LevelManager::PrintCategories(map), "------------ cat 2\nA\nX\n------------ two 2\nC\nA\n");
    EXPECT_EQ(log.Lines().back().text, "4");
    EXPECT_EQ(catalogue.Categories_PrintInfo(), "cat = 2\ntwo = 2\n");
    EXPECT_EQ(catalogue.CategoriesInfo_PrintLockLevels(), "two = 0 / 0         2\ncat = 2 / 1         2\n");
    EXPECT_EQ(catalogue.PrintUnusedLevels(map), "BD");
    EXPECT_EQ(LevelManager::PrintLevelsSequence({"A", "B"}), "A\nB\n");
    // A is not in this sequence, so cat is placed by X at index 2, printed as 3 because positions
    // count from one; C at index 1 gives 2.
    EXPECT_EQ(LevelManager::PrintCategoriesFirstLevels({"B", "C", "X"}, map),
              "First category levels\ncat - 3\ntwo - 2\n");
    EXPECT_EQ(LevelManager::PrintNotInSequenceLevels({"A", "B"}, map), "Not in sequence levels\nX\nC\n");
    // The opposite direction to the report above: sequence levels that no category holds, not
    // category levels that the sequence lacks.
    EXPECT_EQ(LevelManager::PrintUnusedCategoriesLevels({"A", "B", "D"}, map),
              "Unused levels in categories\nB\nD\n");
    EXPECT_EQ(LevelManager::PrintUnusedCategoriesLevels({"A"}, map),
              "Unused levels in categories\nAll Levels Are Used");
    // The folder and the extension are cut off before comparing, which leaves A, B and C. X is in
    // a category but not in this list, B is in the list but in no category, and A is in both
    // categories.
    EXPECT_EQ(catalogue.Ensure_AllLevelsAreInBuildSettings({"levels/A", "B", "C.json"}),
              "MISSING:\nX;\n\n\n\nEXTRA:\nB;\n\n\n\nDUPLICATES:\nA;\n");
    // Every report also went to the log.
    EXPECT_EQ(log.Count(LogLevel::Info, "MISSING:"), 1);
}

TEST_F(CatalogueToolsTest, SortLikeTheLevelList) {
    WriteFiles("#cat\nD\nX\nA\n\n#two\nC\nB\n", "{}");
    CategoryMap map = catalogue.BuiltInCategories();
    // The plain list is A, B, C, D, so D, X, A becomes A, D: X has no place in that list and is
    // dropped. The categories keep their order.
    catalogue.Categories_SortLevelsLikeInLevels(map);
    EXPECT_EQ(map.Entries(), (std::vector<CategoryMap::Entry>{{"cat", {"A", "D"}}, {"two", {"B", "C"}}}));
}
