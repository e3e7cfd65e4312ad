/*
 * Checks the progress store by saving it, opening it again and damaging its files in between. A
 * fixture gives each test a fresh folder, a fixed clock and a list of log lines. Building a
 * UserProgress is what loads: it reads the main file, moves a corrupt one aside and falls back to
 * the backup. Later saves must not replace a good backup with bad content, so several tests
 * compare its bytes before and after.
 */
#include "core/UserProgress.h"

#include "engine/files/DataFolder.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace rb;
namespace fs = std::filesystem;

namespace {

constexpr std::int64_t Now = 638'400'000'000'000'000;
constexpr std::int64_t Second = WallClock::TicksPerSecond;

// A store file in a fresh folder, a fixed clock, and the log lines written meanwhile.
class UserProgressTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer, and
        // pattern holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "riddlebox-progress-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "data.gd";
        // The view is copied into a string because it may not outlive the call. The sink captures
        // this, so TearDown must put the old one back before the fixture is destroyed.
        previousSink = Log::SetSink([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetSink(previousSink);
        fs::remove_all(folder);
    }

    // Every call loads from disk again, so a second Open() stands for the next start of the game.
    UserProgress Open() const {
        return UserProgress(file, [] { return Now; });
    }
    static std::vector<std::uint8_t> Bytes(const fs::path& path) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(Files::ReadBytes(path, bytes, error)) << error;
        return bytes;
    }
    void Write(const fs::path& path, const std::string& text) const {
        std::string error;
        ASSERT_TRUE(
            Files::SaveAtomic(path, std::vector<std::uint8_t>(text.begin(), text.end()), error, false));
    }
    // Saves a store holding one marker value, as a good file at `path`.
    void WriteGood(const fs::path& path, int playDay) const {
        UserProgress store(path);
        store.SetPlayDay(playDay);
        ASSERT_TRUE(store.SaveToDisk());
        // Saving may leave a backup beside path; removing it leaves path to stand alone.
        fs::remove(Files::BackupPath(path));
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path folder;
    fs::path file;
    std::vector<std::string> logLines;
    Log::Sink previousSink;
};

TEST_F(UserProgressTest, FreshStoreReadsTheDefaults) {
    const UserProgress store = Open();
    EXPECT_EQ(store.PlayDay(), -1);
    EXPECT_EQ(store.NoxelPoints(), -1);
    EXPECT_EQ(store.VipLevels(), -1);
    EXPECT_EQ(store.GetInt("last_level_number_in_game_ui", 1), 1);
    EXPECT_TRUE(store.EnableVibrations());
    EXPECT_EQ(store.LastPlayTime(), 0);
    EXPECT_EQ(store.LastDayRewardTimestamp(), 0);
    EXPECT_EQ(store.GetString("last_completed_level"), "");
    EXPECT_EQ(store.KeysCount() + store.Coins() + store.GiftOpenCount() + store.CompletedTimesCount(), 0);
    EXPECT_EQ(store.GetLevelStars("Level_3"), 0);
    EXPECT_FALSE(fs::exists(file)); // nothing is saved until asked
    EXPECT_TRUE(logLines.empty());
}

TEST_F(UserProgressTest, EveryMapAndTheDayIntervalSurviveASave) {
    UserProgress store = Open();
    store.SetLong("LastDayBonusTimestamp", 5'000'000'000);
    store.SetLastPlayTime(Now);
    store.SetInt("last_completed_level_index", -1);
    store.SetNoxelPoints(42);
    store.SetEnableVibrations(false);
    store.SetLevelStars("Level_9", 3);
    store.FloatValues["unused"] = 0.25f;
    store.SetString("last_completed_level", "Уровень_7");
    store.SetString("empty", "");
    // This timestamp is kept as text in the string map, so it goes through parsing when it is read
    // back.
    store.SetLastDayRewardTimestamp(Now - 5 * Second);
    store.DayInterval = 3600 * Second;
    ASSERT_TRUE(store.SaveToDisk());

    const UserProgress loaded = Open();
    EXPECT_EQ(loaded.LongValues, store.LongValues);
    EXPECT_EQ(loaded.IntValues, store.IntValues);
    EXPECT_EQ(loaded.FloatValues, store.FloatValues);
    EXPECT_EQ(loaded.StringValues, store.StringValues);
    EXPECT_EQ(loaded.DayInterval, 3600 * Second);
    EXPECT_FALSE(loaded.EnableVibrations());
    EXPECT_EQ(loaded.LastDayRewardTimestamp(), Now - 5 * Second);
}

TEST_F(UserProgressTest, TimestampTextThatIsNotAnIntegerReadsZero) {
    struct Case {
        const char* text;
        std::int64_t ticks;
    };
    // Outer white space and one sign are accepted; the rest must be digits. 9223372036854775808 is
    // one more than the largest signed 64-bit value, so it reads as 0 instead of wrapping.
    const Case cases[] = {{"abc", 0},
                          {"", 0},
                          {"12x", 0},
                          {"9223372036854775808", 0},
                          {"+-3", 0},
                          {"-5", -5},
                          {"+7", 7},
                          {" 42\t", 42},
                          {"638399000000000000", 638399000000000000}};
    UserProgress store = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store.SetString("LastDayRewardTimestamp", c.text);
        EXPECT_EQ(store.LastDayRewardTimestamp(), c.ticks);
    }
    store.SetString("LastDayRewardTimestamp", "abc");
    EXPECT_EQ(store.GetSecondsBeforeNextPlayDay(), 0); // due at once
}

TEST_F(UserProgressTest, KeysCountIsClampedAndVibrationsStoreOneOrZero) {
    UserProgress store = Open();
    // The first number is set, the second is what must be stored: the range is 0 to 3, so 5
    // becomes 3 and -2 becomes 0. The default -99 would show a key that was never written.
    for (auto [set, stored] : {std::pair{5, 3}, {-2, 0}, {2, 2}}) {
        store.SetKeysCount(set);
        EXPECT_EQ(store.GetInt("KeysCount", -99), stored);
    }
    store.SetEnableVibrations(true);
    EXPECT_EQ(store.GetInt("EnableVibrations", -99), 1);
    store.SetInt("EnableVibrations", 0);
    EXPECT_FALSE(store.EnableVibrations());
}

TEST_F(UserProgressTest, TimeBeforeNextPlayDay) {
    struct Case {
        std::int64_t lastReward;
        const char* text;
    };
    const std::int64_t day = WallClock::TicksPerDay;
    // The next play day is the last reward plus one day. With Now - day + 3725 s that is 3725 s
    // ahead: 3600 + 120 + 5, or 1 h 2 min 5 s. A full day prints as 24:00:00, and a time already
    // past gives zero, not a negative value.
    const Case cases[] = {
        {Now - day + 3725 * Second, "01:02:05"},
        {Now - day + 3725 * Second + Second / 2, "01:02:05"}, // whole seconds, truncated
        {Now, "24:00:00"},
        {Now - day, "00:00:00"},
        {Now - 3 * day, "00:00:00"},
        {INT64_MIN, "00:00:00"}, // stored text is outside data: no overflow either way
    };
    UserProgress store = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store.SetLastDayRewardTimestamp(c.lastReward);
        EXPECT_EQ(store.GetTimeBeforeNextPlayDay(), c.text);
    }
    // Plain addition of a day to the largest value would overflow; the wait must still come out
    // positive.
    store.SetLastDayRewardTimestamp(INT64_MAX);
    EXPECT_GT(store.GetSecondsBeforeNextPlayDay(), 0);
}

TEST_F(UserProgressTest, ClearEmptiesTheStoreOnDisk) {
    UserProgress store = Open();
    store.SetPlayDay(4);
    store.SetLong("LastPlayTime", 9);
    store.SetString("last_completed_level", "Level_2");
    store.FloatValues["f"] = 1;
    store.Clear();
    EXPECT_EQ(store.PlayDay(), -1);
    EXPECT_EQ(store.LastPlayTime(), 0);

    const UserProgress loaded = Open();
    EXPECT_TRUE(loaded.IntValues.empty() && loaded.LongValues.empty() && loaded.FloatValues.empty() &&
                loaded.StringValues.empty());
    EXPECT_EQ(loaded.PlayDay(), -1);
}

TEST_F(UserProgressTest, UnreadableFileIsMovedAsideAndTheBackupLoaded) {
    WriteGood(Files::BackupPath(file), 7);
    const std::vector<std::uint8_t> backup = Bytes(Files::BackupPath(file));
    Write(file, "not a store");

    UserProgress store = Open();
    EXPECT_EQ(store.PlayDay(), 7);
    const fs::path aside = folder / ("data.gd.corrupt-" + std::to_string(Now));
    EXPECT_EQ(Bytes(aside),
              std::vector<std::uint8_t>({'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'o', 'r', 'e'}));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Logged("not a serialization header"));
    EXPECT_TRUE(Logged("moved aside"));

    store.SetPlayDay(8);
    ASSERT_TRUE(store.SaveToDisk());
    // With the bad file out of the way, the save has no main file to turn into a backup, so the
    // good one keeps its bytes.
    EXPECT_EQ(Bytes(Files::BackupPath(file)), backup);
    EXPECT_EQ(Open().PlayDay(), 8);
}

TEST_F(UserProgressTest, BadFileThatCannotBeMovedNeverReplacesTheBackup) {
    WriteGood(Files::BackupPath(file), 7);
    const std::vector<std::uint8_t> backup = Bytes(Files::BackupPath(file));
    Write(file, "garbage");
    // A non-empty folder under the aside name makes the move fail.
    fs::create_directories(folder / ("data.gd.corrupt-" + std::to_string(Now)) / "x");

    UserProgress store = Open();
    EXPECT_EQ(store.PlayDay(), 7);
    EXPECT_TRUE(Logged("cannot move it aside"));
    // The bad file still sits under the main name here. The save may replace it but must not make
    // it the backup, which is the only good copy.
    ASSERT_TRUE(store.SaveToDisk());
    EXPECT_EQ(Bytes(Files::BackupPath(file)), backup);
    EXPECT_EQ(Open().PlayDay(), 7);
}

TEST_F(UserProgressTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
    WriteGood(Files::BackupPath(file), 1);
    const std::vector<std::uint8_t> backup = Bytes(Files::BackupPath(file));
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    std::vector<Case> cases = {
        // Root reads any file, so a folder stands in for a file it may not read.
        {"a folder", [&] { fs::create_directories(file / "inside"); }},
    };
    if (geteuid() != 0) {
        cases.push_back({"no read permission", [&] {
                             WriteGood(file, 14);
                             fs::permissions(file, fs::perms::none);
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        UserProgress store = Open();
        EXPECT_EQ(store.PlayDay(), 1) << "what can be read";
        EXPECT_TRUE(Logged("left as it is"));
        store.SetPlayDay(2);
        // Refused, because the content of the file is unknown and saving would destroy it. A
        // corrupt file is different: it can be read, is found bad and is moved aside.
        EXPECT_FALSE(store.SaveToDisk());
        EXPECT_TRUE(Logged("could not be read at start-up"));
        EXPECT_TRUE(fs::exists(file));
        EXPECT_EQ(Bytes(Files::BackupPath(file)), backup);
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
        fs::permissions(file, fs::perms::owner_all);
        fs::remove_all(file);
    }
}

TEST_F(UserProgressTest, OnlyTheNewestCorruptCopiesAreKept) {
    std::int64_t ticks = Now;
    for (int start = 0; start < 5; ++start) {
        Write(file, "broken " + std::to_string(start));
        // The clock moves on for each start, so the five copies get names from Now + 1 to Now + 5.
        // The newest three are kept; + 1 and + 2 are deleted.
        ++ticks;
        UserProgress store(file, [ticks] { return ticks; });
    }
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(folder))
        copies.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted. The main file is not among them, as
    // each start moved it aside.
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::string>{"data.gd.corrupt-" + std::to_string(Now + 3),
                                                "data.gd.corrupt-" + std::to_string(Now + 4),
                                                "data.gd.corrupt-" + std::to_string(Now + 5)}));
}

TEST_F(UserProgressTest, MissingFileFallsBackToTheBackup) {
    WriteGood(Files::BackupPath(file), 5); // as a crash between the two renames of a save leaves it
    EXPECT_EQ(Open().PlayDay(), 5);
}

TEST_F(UserProgressTest, StartsEmptyWhenFileAndBackupAreBad) {
    Write(file, "");
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    Write(Files::BackupPath(file), std::string("\x00\x01", 2));
    const UserProgress store = Open();
    EXPECT_TRUE(store.IntValues.empty());
    EXPECT_TRUE(fs::exists(folder / ("data.gd.corrupt-" + std::to_string(Now))));
    EXPECT_TRUE(fs::exists(folder / ("data.gd.bak.corrupt-" + std::to_string(Now))));
}

TEST_F(UserProgressTest, FailedSaveIsReportedAndKeepsTheStore) {
    // The parent folder does not exist and saving does not create it. The value stays in memory
    // after the failure.
    UserProgress store(folder / "missing" / "data.gd");
    store.SetPlayDay(3);
    EXPECT_FALSE(store.SaveToDisk());
    EXPECT_TRUE(Logged("not saved"));
    EXPECT_EQ(store.PlayDay(), 3);
}

TEST_F(UserProgressTest, InstanceLoadsLazilyFromTheDataFolder) {
    DataFolder::SetPath(folder);
    // Any earlier instance is dropped after the path changes, so the next Instance() loads from
    // this folder.
    UserProgress::ResetInstance();
    UserProgress written(file);
    written.SetNoxelPoints(11);
    written.DayInterval = Second;
    ASSERT_TRUE(written.SaveToDisk());

    UserProgress& store = UserProgress::Instance();
    EXPECT_EQ(store.FileName(), file);
    EXPECT_EQ(store.NoxelPoints(), 11);
    // One second was saved, yet the shared instance has a full day: Instance() sets DayInterval
    // again, even after it is changed by hand, as the next call shows. A store opened directly
    // keeps the saved interval.
    EXPECT_EQ(store.DayInterval, WallClock::TicksPerDay);
    store.DayInterval = Second;
    EXPECT_EQ(&UserProgress::Instance(), &store);
    EXPECT_EQ(store.DayInterval, WallClock::TicksPerDay);

    // Both pieces of shared state are reset, so later tests do not use a folder that TearDown
    // deletes.
    UserProgress::ResetInstance();
    DataFolder::SetPath({});
}

} // namespace
