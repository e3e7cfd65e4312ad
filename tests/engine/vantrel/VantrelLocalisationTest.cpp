/*
 * Checks text lookup by key and language, with numbered placeholders filled from a list of
 * arguments. Each test gets its own folder of small JSON tables; a lookup tries the table of the
 * current language, then English, then gives back the key itself. HasLocalizedMessage stops at the
 * first of these steps, so it can say no while a text is still found. The last two tests use no
 * fixture: they check the shipped tables against each other and the language codes.
 */
#include "engine/vantrel/VantrelLocalisation.h"

#include "engine/files/Files.h"
#include "engine/json/JsonDeserialize.h"
#include "engine/log/LogCapture.h"
#include "tests/engine/vantrel/TempFolder.h"

#include <gtest/gtest.h>
#include <set>

using namespace rb;

namespace {

class Localisation : public testing::Test {
protected:
    // Declared before strings, so the folder is created first and removed last.
    test::TempFolder folder;
    VantrelLocalisation strings;

    Localisation() {
        // The entries differ on purpose: ui_pair swaps its placeholders between the languages,
        // ui_only_en is absent from Russian, and ui_braces mixes one valid placeholder with text
        // that only resembles one.
        folder.Write("en.json", R"({"ui_lock_txt": "Collect {0} points", "ui_pair": "{1} of {0}",
                                    "ui_only_en": "English only", "ui_braces": "{x} {0 {9} {0}"})");
        folder.Write("ru.json", R"({"ui_lock_txt": "Соберите {0} очков", "ui_pair": "{0}: {1}"})");
        strings.SetFolder(folder.Path());
    }
};

} // namespace

TEST_F(Localisation, FormatsArgumentsInTheCurrentLanguage) {
    EXPECT_EQ(strings.CurrentLanguage(), VantrelLanguage::English);
    EXPECT_EQ(strings.GetLocalizedString("ui_lock_txt", {"20"}), "Collect 20 points");
    // Arguments go by number, not by position in the text: {0} is 5 and {1} is 3, so "{1} of {0}"
    // gives "3 of 5" and the Russian "{0}: {1}" gives "5: 3".
    EXPECT_EQ(strings.GetLocalizedString("ui_pair", {"5", "3"}), "3 of 5");
    // {x} is no number, "{0 " is not closed and {9} has no argument, so all three stay as written
    // and only the last {0} becomes A.
    EXPECT_EQ(strings.GetLocalizedString("ui_braces", {"A"}), "{x} {0 {9} A")
        << "only known placeholders change";
    EXPECT_EQ(strings.GetLocalizedString("ui_lock_txt"), "Collect {0} points");

    strings.ChangeLanguage(VantrelLanguage::Russian);
    EXPECT_EQ(strings.CurrentLanguage(), VantrelLanguage::Russian);
    EXPECT_EQ(strings.GetLocalizedString("ui_lock_txt", {"20"}), "Соберите 20 очков");
    EXPECT_EQ(strings.GetLocalizedString("ui_pair", {"5", "3"}), "5: 3");

    strings.ChangeLanguage(VantrelLanguage::English);
    EXPECT_EQ(strings.GetLocalizedString("ui_pair", {"5", "3"}), "3 of 5");
}

TEST_F(Localisation, HasMessageAsksOnlyTheCurrentTableWhileStringsFallBackToEnglish) {
    strings.ChangeLanguage(VantrelLanguage::Russian);
    EXPECT_TRUE(strings.HasLocalizedMessage("ui_lock_txt"));
    EXPECT_FALSE(strings.HasLocalizedMessage("ui_only_en"));
    // Capturing starts after the language change, so the count covers only the lookups below.
    LogCapture log;
    EXPECT_EQ(strings.GetLocalizedString("ui_only_en"), "English only");
    EXPECT_EQ(strings.GetLocalizedString("ui_only_en"), "English only");
    EXPECT_EQ(log.Count(LogLevel::Warning, "ui_only_en"), 1) << "a missing key is reported once";
    EXPECT_EQ(strings.GetLocalizedString("no_such_key"), "no_such_key");
}

TEST_F(Localisation, ALanguageWithoutTableHasNoMessages) {
    strings.ChangeLanguage(VantrelLanguage::Hindi);
    EXPECT_FALSE(strings.HasLocalizedMessage("ui_lock_txt"));
    // The English fallback is formatted with the arguments as well.
    EXPECT_EQ(strings.GetLocalizedString("ui_lock_txt", {"1"}), "Collect 1 points");

    // A value outside the named languages is kept as the current language and acts like one
    // without a table.
    strings.ChangeLanguage(static_cast<VantrelLanguage>(99));
    EXPECT_EQ(strings.CurrentLanguage(), static_cast<VantrelLanguage>(99));
    EXPECT_FALSE(strings.HasLocalizedMessage("ui_lock_txt"));
}

TEST_F(Localisation, ABrokenTableIsLoggedAndItsGoodEntriesKept) {
    // These tables are written after the fixture has called SetFolder, so a table must not be read
    // before its language is chosen.
    folder.Write("fr.json", R"({"ui_lock_txt": "Réunis {0} points", "ui_pair": 3})");
    // The text ends inside the string, so the table does not parse and none of it is kept. In the
    // French one above only the entry of the wrong type is lost.
    folder.Write("de.json", R"({"ui_lock_txt": "Sammle {0})");
    LogCapture log;

    strings.ChangeLanguage(VantrelLanguage::French);
    EXPECT_EQ(strings.GetLocalizedString("ui_lock_txt", {"2"}), "Réunis 2 points");
    EXPECT_FALSE(strings.HasLocalizedMessage("ui_pair"));
    EXPECT_EQ(log.Count(LogLevel::Error, "\"ui_pair\": expected a string, found the integer 3"), 1);

    strings.ChangeLanguage(VantrelLanguage::German);
    EXPECT_FALSE(strings.HasLocalizedMessage("ui_lock_txt"));
    EXPECT_EQ(log.Count(LogLevel::Error, "de.json"), 1);
}

TEST(LocalisationTables, ShippedTablesParseAndShareTheirKeys) {
    const std::filesystem::path folder = std::filesystem::path(RIDDLEBOX_CONTENT_DIR) / "strings";
    std::set<std::string> englishKeys;
    // English must come first: its keys fill the empty set, and the next table is compared with
    // them. A key added to one table but not the other fails here.
    for (const char* code : {"en", "ru"}) {
        SCOPED_TRACE(code);
        std::string text, error;
        ASSERT_TRUE(Files::ReadText(folder / (std::string(code) + ".json"), text, error)) << error;
        const JsonParseResult parsed = JsonDeserialize(text);
        ASSERT_TRUE(parsed.IsOk()) << parsed.error;
        std::set<std::string> keys;
        for (const JsonValue::Member& member : parsed.value.AsObject()) {
            EXPECT_TRUE(member.value.IsString()) << member.key;
            keys.insert(member.key);
        }
        if (englishKeys.empty()) englishKeys = keys;
        EXPECT_EQ(keys, englishKeys);
    }
}

TEST(LocalisationTables, CodesNameEveryLanguage) {
    EXPECT_STREQ(VantrelLocalisation::Code(VantrelLanguage::English), "en");
    EXPECT_STREQ(VantrelLocalisation::Code(VantrelLanguage::ChineseTraditional), "zh-hant");
    // A value without a code gives an empty string, not null, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(VantrelLocalisation::Code(static_cast<VantrelLanguage>(2)), "");
}
