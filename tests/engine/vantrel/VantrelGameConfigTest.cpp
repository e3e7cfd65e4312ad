/*
 * Checks how a settings record is read from JSON text or from a file. Reading starts from the
 * defaults and replaces a field only when its key holds a value of the right type and range;
 * whatever is refused adds one message to the caller's problems list. A bad value costs only its
 * own field, while a document that cannot be used as a whole gives back the full default record.
 * Most tests build the expected record from the defaults plus a few changes and compare whole
 * records, so a stray change in another field fails too.
 */
#include "engine/vantrel/VantrelGameConfig.h"

#include "tests/engine/vantrel/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rb;

namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// The record read from {"game_settings": {<members>}}.
VantrelGameConfig Read(const std::string& members, std::vector<std::string>& problems) {
    // The members are pasted in as raw JSON text, so a test can pass wrong types and out-of-range
    // numbers. The name "test.json" is only a label that the messages start with; no file is
    // opened.
    return VantrelGameConfig::FromText("{\"game_settings\": {" + members + "}}", "test.json", problems);
}

} // namespace

// Other tests here compare against a default-built record, so they would follow a changed default
// without failing. This one holds the literal values and is the place where such a change shows.
TEST(VantrelGameConfig, DefaultsAreThePublishedOnes) {
    const VantrelGameConfig c;
    EXPECT_EQ(c.rateus_popup_level, 3);
    EXPECT_EQ(c.remote_levels, "");
    EXPECT_EQ(c.replay_buttons, 0);
    EXPECT_EQ(c.simple_version, 0);
    EXPECT_EQ(c.cross_promo, 0);
    EXPECT_EQ(c.cross_promo_inteval, 5);
    EXPECT_EQ(c.show_ads_on_failed, 0);
    EXPECT_EQ(c.categories_on, 1);
    EXPECT_EQ(c.categories_auto_unlock, 1);
    EXPECT_EQ(c.categories_show_vip_header, 0);
    EXPECT_EQ(c.levels_unlock_with_ad, 0);
    EXPECT_EQ(c.levels_ad_first, 8);
    EXPECT_EQ(c.levels_ad_interval, 10);
    EXPECT_EQ(c.no_level_locks, 0);
    EXPECT_EQ(c.icon_mode, 0);
    EXPECT_EQ(c.unlocked_build, 0);
    EXPECT_EQ(c.categories_remote, "");
    EXPECT_EQ(c.categories_info_remote, "");
    EXPECT_EQ(c.enable_gift_screen, 0);
    EXPECT_EQ(c.gift_per_level, 9);
    EXPECT_EQ(c.gift_chapters, "cat_tap;cat_iq;cat_emoji;cat_countries;cat_artefacts;cat_slice;cat_hidden;"
                               "cat_color_fill;cat_assemble;cat_puzzle;cat_color_fill2");
    EXPECT_EQ(c.enable_daily_bonus, 0);
    EXPECT_EQ(c.daily_bonus_minutes, 1440);
}

TEST(VantrelGameConfig, ReadsEveryKeyOfAGoodFile) {
    std::vector<std::string> problems;
    // Every value differs from its default, so a key that is skipped leaves a visible difference.
    // Three values sit on the lowest accepted number: levels_ad_interval 0, gift_per_level 1 and
    // daily_bonus_minutes 0. The backslashes in categories_info_remote belong to the JSON, whose
    // parser turns \" into a plain quote.
    const VantrelGameConfig c = Read(R"(
        "rateus_popup_level": 4, "remote_levels": "a;b;c", "replay_buttons": 1, "simple_version": 2,
        "cross_promo": 3, "cross_promo_inteval": 6, "show_ads_on_failed": 7, "categories_on": 0,
        "categories_auto_unlock": 0, "categories_show_vip_header": 8, "levels_unlock_with_ad": 9,
        "levels_ad_first": 12, "levels_ad_interval": 0, "no_level_locks": 13, "icon_mode": 14,
        "unlocked_build": 15, "categories_remote": "x:1;y:2", "categories_info_remote": "{\"lock_k\": 1.5}",
        "enable_gift_screen": 16, "gift_per_level": 1, "gift_chapters": "cat_tap", "enable_daily_bonus": 17,
        "daily_bonus_minutes": 0)",
                                     problems);
    EXPECT_TRUE(problems.empty()) << Join(problems);

    VantrelGameConfig expected;
    expected.rateus_popup_level = 4;
    expected.remote_levels = "a;b;c";
    expected.replay_buttons = 1;
    expected.simple_version = 2;
    expected.cross_promo = 3;
    expected.cross_promo_inteval = 6;
    expected.show_ads_on_failed = 7;
    expected.categories_on = 0;
    expected.categories_auto_unlock = 0;
    expected.categories_show_vip_header = 8;
    expected.levels_unlock_with_ad = 9;
    expected.levels_ad_first = 12;
    expected.levels_ad_interval = 0;
    expected.no_level_locks = 13;
    expected.icon_mode = 14;
    expected.unlocked_build = 15;
    expected.categories_remote = "x:1;y:2";
    // The value stays a string although its content looks like JSON; the reader does not parse it
    // further.
    expected.categories_info_remote = "{\"lock_k\": 1.5}";
    expected.enable_gift_screen = 16;
    expected.gift_per_level = 1;
    expected.gift_chapters = "cat_tap";
    expected.enable_daily_bonus = 17;
    expected.daily_bonus_minutes = 0;
    EXPECT_EQ(c, expected);
}

TEST(VantrelGameConfig, ABadValueKeepsItsDefaultAndNamesItsKey) {
    struct Case {
        const char* member;
        const char* key;
        const char* fragment;
    };
    // The number cases show that types are not converted: 5.0 is refused although it is whole,
    // because it was written as a fraction. 2147483648 and -2147483649 lie one step outside the
    // int range and must be reported with their own digits, not wrapped or cut to fit. Lower
    // limits differ by key: gift_per_level and levels_ad_first start at 1, the two intervals and
    // daily_bonus_minutes at 0.
    const Case cases[] = {
        {R"("gift_per_level": "5")", "gift_per_level", "expected an integer, found the string \"5\""},
        {R"("gift_per_level": 5.0)", "gift_per_level", "expected an integer, found the number 5"},
        {R"("gift_per_level": true)", "gift_per_level", "found true"},
        {R"("gift_per_level": null)", "gift_per_level", "found null"},
        {R"("gift_per_level": 0)", "gift_per_level", "from 1 to 2147483647, found the integer 0"},
        {R"("gift_per_level": -4)", "gift_per_level", "found the integer -4"},
        {R"("rateus_popup_level": 2147483648)", "rateus_popup_level", "found the integer 2147483648"},
        {R"("rateus_popup_level": -2147483649)", "rateus_popup_level", "found the integer -2147483649"},
        {R"("levels_ad_first": 0)", "levels_ad_first", "from 1"},
        {R"("levels_ad_interval": -1)", "levels_ad_interval", "from 0"},
        {R"("cross_promo_inteval": -1)", "cross_promo_inteval", "from 0"},
        {R"("daily_bonus_minutes": -1)", "daily_bonus_minutes", "from 0"},
        {R"("gift_chapters": 3)", "gift_chapters", "expected a string, found the integer 3"},
        {R"("remote_levels": ["a", "b"])", "remote_levels", "expected a string, found an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // A fresh list for each case, so that the count of one below belongs to this case alone.
        std::vector<std::string> problems;
        // A good value beside the bad one is still read.
        const VantrelGameConfig config = Read(std::string(c.member) + R"(, "categories_on": 0)", problems);

        // Only the good neighbour differs from the defaults. The bad key comes first in the text,
        // so this also shows that reading goes on after a refusal.
        VantrelGameConfig expected;
        expected.categories_on = 0;
        EXPECT_EQ(config, expected);
        ASSERT_EQ(problems.size(), 1u) << Join(problems);
        // The message gives the source label, then the path of the key, then the reason, for
        // example "test.json: game_settings.gift_per_level: ".
        EXPECT_NE(problems[0].find(std::string("test.json: game_settings.") + c.key + ": "),
                  std::string::npos)
            << problems[0];
        EXPECT_NE(problems[0].find(c.fragment), std::string::npos) << problems[0];
    }
}

TEST(VantrelGameConfig, ReportsUnknownKeysAndReadsTheRest) {
    std::vector<std::string> problems;
    // Keys are matched letter by letter. The text says cross_promo_interval while the field and
    // its key are spelled cross_promo_inteval, so the 2 is not taken and the default 5 stays.
    const VantrelGameConfig config = Read(R"("cross_promo_interval": 2, "simple_version": 1)", problems);
    EXPECT_EQ(config.cross_promo_inteval, 5);
    EXPECT_EQ(config.simple_version, 1);
    ASSERT_EQ(problems.size(), 1u) << Join(problems);
    EXPECT_NE(problems[0].find("game_settings.cross_promo_interval: unknown key"), std::string::npos)
        << problems[0];
}

TEST(VantrelGameConfig, AnUnusableDocumentKeepsEveryDefault) {
    // In order: empty text, a trailing comma, a number with an exponent, no game_settings key,
    // game_settings as an array, and an array at the top. The exponent spoils the whole document
    // here, unlike 5.0 above, which costs only its own key.
    const char* const texts[] = {
        "",
        R"({"game_settings": {"gift_per_level": 3,}})",
        R"({"game_settings": {"gift_per_level": 1e1}})",
        R"({"settings": {"gift_per_level": 3}})",
        R"({"game_settings": [1]})",
        "[]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::vector<std::string> problems;
        EXPECT_EQ(VantrelGameConfig::FromText(text, "remote.json", problems), VantrelGameConfig());
        ASSERT_EQ(problems.size(), 1u) << Join(problems);
        // rfind with start 0 can match only at the very beginning, so this is a starts-with test.
        EXPECT_EQ(problems[0].rfind("remote.json: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find("keeping every default"), std::string::npos) << problems[0];
    }
}

TEST(VantrelGameConfig, AMissingFileKeepsEveryDefault) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "absent.json";
    std::vector<std::string> problems;
    // Nothing was written under this name. The missing file is reported through the list and the
    // caller still gets a usable record.
    EXPECT_EQ(VantrelGameConfig::FromFile(file, problems), VantrelGameConfig());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(file.string()), std::string::npos) << problems[0];
}

TEST(VantrelGameConfig, AFileThatIsNoRegularFileOrTooLongKeepsEveryDefault) {
    test::TempFolder folder;
    // The string value alone is kMaxFileBytes long, so the JSON around it pushes the file over the
    // limit. The content is otherwise well formed, which leaves its length as the only reason to
    // refuse it.
    const std::filesystem::path big = folder.Path() / "big.json";
    {
        // The inner scope closes the stream, so all bytes are written out before FromFile looks at
        // the file.
        std::ofstream out(big);
        out << "{\"game_settings\": {\"remote_levels\": \""
            << std::string(VantrelGameConfig::kMaxFileBytes, 'a') << "\"}}";
    }
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder.Path(), "not a regular file"}, {"/dev/zero", "not a regular file"}, {big, "longer than"}};
    // /dev/zero never reaches an end when read, so the kind of file has to be checked before its
    // content is loaded.
    for (const auto& [file, fragment] : cases) {
        SCOPED_TRACE(file.string());
        std::vector<std::string> problems;
        EXPECT_EQ(VantrelGameConfig::FromFile(file, problems), VantrelGameConfig());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(fragment), std::string::npos) << problems[0];
    }
}

TEST(VantrelGameConfig, TheShippedFileHoldsTheDefaultsWithTheDemoChapters) {
    std::vector<std::string> problems;
    const VantrelGameConfig config = VantrelGameConfig::FromFile(
        std::filesystem::path(RIDDLEBOX_CONTENT_DIR) / "remote_config.json", problems);
    EXPECT_TRUE(problems.empty()) << Join(problems);
    // Changing the shipped remote_config.json means changing this record too: a field that differs
    // from the defaults must be listed here. An unknown key or a bad value in that file fails the
    // check on problems above.
    VantrelGameConfig expected;
    expected.categories_auto_unlock = 0; // chapters are bought with the unlock button
    expected.levels_unlock_with_ad = 1;
    expected.levels_ad_first = 3;
    EXPECT_EQ(config, expected);
}
