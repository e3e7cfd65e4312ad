/*
 * Sends events to an analytics recorder and reads them back from two places: the analytics.jsonl
 * file in the data folder and the list of recent lines in memory. Both must hold the same text,
 * and lines are parsed as JSON before their fields are checked, so key order does not matter. The
 * first test sets a folder before it sends events, two others set none and rely on memory alone,
 * and the last sets one that cannot be written.
 */
#include "engine/vantrel/VantrelAnalytics.h"

#include "engine/json/JsonDeserialize.h"
#include "engine/log/LogCapture.h"
#include "tests/engine/vantrel/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rb;

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// A failed check here does not stop the calling test, so the messages carry the line itself and
// the parser's error.
JsonValue Parse(const std::string& line) {
    const JsonParseResult parsed = JsonDeserialize(line);
    EXPECT_TRUE(parsed.IsOk()) << line << ": " << parsed.error;
    EXPECT_TRUE(parsed.value.IsObject()) << line;
    return parsed.value;
}

} // namespace

TEST(VantrelAnalytics, EachEventIsOneJsonLineInTheFileAndInMemory) {
    test::TempFolder folder;
    VantrelAnalytics analytics;
    analytics.SetDataFolder(folder.Path());

    // Update writes no line. It moves the clock that stamps later events, so 1.5 comes back as
    // "time" below, and the eight calls after it give eight lines.
    analytics.Update(1.5);
    analytics.LevelStarted("(cat_tap)_Level_3", 3);
    analytics.LevelCompleted("(cat_tap)_Level_3", 3, 0);
    analytics.LevelFailed("Level_\"4\"\n", 4, 0);
    analytics.ApplicationLoaded();
    analytics.Item("cat_iq_button");
    analytics.ItemLoss("special_level_2", 0, VantrelItemSource::Advert);
    analytics.Event("tutorial_done");
    analytics.Event("counter", "vote_left");

    const std::vector<std::string> lines = ReadLines(folder.Path() / "analytics.jsonl");
    // The tag "Level_\"4\"\n" contains a line feed; written unescaped it would split its record
    // and give nine lines.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(analytics.RecentLines().begin(), analytics.RecentLines().end()),
              lines);

    const JsonValue started = Parse(lines[0]);
    EXPECT_EQ(started.Find("event")->AsString(), "level_started");
    EXPECT_EQ(started.Find("tag")->AsString(), "(cat_tap)_Level_3");
    EXPECT_EQ(started.Find("level")->AsInt(), 3);
    EXPECT_DOUBLE_EQ(started.Find("time")->AsDouble(), 1.5);

    // A zero score is written out, not dropped: a missing key would make Find return null.
    EXPECT_EQ(Parse(lines[1]).Find("score")->AsInt(), 0);
    EXPECT_EQ(Parse(lines[2]).Find("tag")->AsString(), "Level_\"4\"\n") << "quotes and line feeds escaped";
    EXPECT_EQ(Parse(lines[3]).Find("event")->AsString(), "application_loaded");
    EXPECT_EQ(Parse(lines[4]).Find("name")->AsString(), "cat_iq_button");

    const JsonValue loss = Parse(lines[5]);
    EXPECT_EQ(loss.Find("event")->AsString(), "item_loss");
    EXPECT_EQ(loss.Find("amount")->AsInt(), 0);
    EXPECT_EQ(loss.Find("source")->AsString(), "advert");

    // Event with one argument leaves the key out altogether instead of writing an empty string.
    EXPECT_EQ(Parse(lines[6]).Find("parameter"), nullptr);
    const JsonValue counter = Parse(lines[7]);
    EXPECT_EQ(counter.Find("name")->AsString(), "counter");
    EXPECT_EQ(counter.Find("parameter")->AsString(), "vote_left");
}

TEST(VantrelAnalytics, InvalidUtf8InANameStillGivesAValidLine) {
    VantrelAnalytics analytics;
    analytics.Item("bad\xFF\xFEname");
    ASSERT_EQ(analytics.RecentLines().size(), 1u);
    const std::string name = Parse(analytics.RecentLines().back()).Find("name")->AsString();
    // Only the two ends are checked, so what stands in for the two invalid bytes is left open.
    EXPECT_EQ(name.substr(0, 3), "bad");
    EXPECT_EQ(name.substr(name.size() - 4), "name");
}

TEST(VantrelAnalytics, KeepsOnlyTheLatestLinesInMemory) {
    VantrelAnalytics analytics;
    // Ten events more than the limit: "0" to "9" fall off the front, which leaves "10" as the
    // oldest line.
    for (size_t i = 0; i < VantrelAnalytics::kKeptLineCount + 10; ++i)
        analytics.Event(std::to_string(i));
    ASSERT_EQ(analytics.RecentLines().size(), VantrelAnalytics::kKeptLineCount);
    EXPECT_EQ(Parse(analytics.RecentLines().front()).Find("name")->AsString(), "10");
}

TEST(VantrelAnalytics, AnUnwritableFolderIsLoggedOnceAndEventsStayInMemory) {
    test::TempFolder folder;
    VantrelAnalytics analytics;
    // Neither folder level exists, so both events fail to reach the file, yet only the first may
    // log a warning.
    analytics.SetDataFolder(folder.Path() / "missing" / "deeper");
    LogCapture log;
    analytics.Event("a");
    analytics.Event("b");
    EXPECT_EQ(log.Count(LogLevel::Warning, "cannot append"), 1);
    EXPECT_EQ(analytics.RecentLines().size(), 2u);
}
