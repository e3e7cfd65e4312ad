#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace rb {

// The player's persistent store: four maps from string keys (exact, case-sensitive) to values,
// saved whole to "data.gd" in the data folder in the .NET binary format. Setters change memory only;
// whoever changes values calls SaveToDisk when it suits. Main thread only.
class UserProgress {
public:
    // The local clock in 100-ns ticks since 0001-01-01.
    using Clock = std::function<std::int64_t()>;

    std::map<std::string, std::int64_t> LongValues;
    std::map<std::string, std::int32_t> IntValues;
    // Stored and loaded, but nothing reads or writes it.
    std::map<std::string, float> FloatValues;
    std::map<std::string, std::string> StringValues;
    // Length of a play day in ticks; Instance() sets it to 24 hours on every access.
    std::int64_t DayInterval;

    // The store, loaded from "data.gd" in the data folder on first use.
    static UserProgress& Instance();
    // Tests only: forgets the store without saving, so the next Instance() loads it again.
    static void ResetInstance();

    // A store kept in `fileName`, loaded from it, else from its backup, else empty. Never fails; the
    // clock defaults to the wall clock.
    // - A file whose content is not a store is logged and moved aside as "<name>.corrupt-<ticks>"
    //   (the newest three such copies are kept); a good backup is never overwritten by a bad file.
    // - A file that exists but cannot be read (permission, I/O error, not a regular file) is logged
    //   and left as it is; the store starts from the backup or empty and saves nothing in this run,
    //   so that it never replaces progress it could not read.
    explicit UserProgress(std::filesystem::path fileName, Clock clock = {});

    int GetInt(const std::string& key, int defValue) const;
    void SetInt(const std::string& key, int value);
    std::int64_t GetLong(const std::string& key, std::int64_t defValue) const;
    void SetLong(const std::string& key, std::int64_t value);
    // The empty string when absent.
    std::string GetString(const std::string& key) const;
    void SetString(const std::string& key, std::string value);

    // -1 until initialised.
    int NoxelPoints() const;
    void SetNoxelPoints(int value);
    int VipLevels() const;
    void SetVipLevels(int value);
    int PlayDay() const;
    void SetPlayDay(int value);
    // On unless switched off.
    bool EnableVibrations() const;
    void SetEnableVibrations(bool value);
    // Ticks.
    std::int64_t LastPlayTime() const;
    void SetLastPlayTime(std::int64_t value);
    // Ticks, stored as decimal text; text that is not a 64-bit integer reads as 0.
    std::int64_t LastDayRewardTimestamp() const;
    void SetLastDayRewardTimestamp(std::int64_t value);
    // The setter clamps to 0..3.
    int KeysCount() const;
    void SetKeysCount(int value);
    int Coins() const;
    void SetCoins(int value);
    int GiftOpenCount() const;
    void SetGiftOpenCount(int value);
    int CompletedTimesCount() const;
    void SetCompletedTimesCount(int value);
    void SetLevelStars(const std::string& levelName, int stars);
    int GetLevelStars(const std::string& levelName) const;

    // Writes the whole store to its file, replacing it atomically. A failure (or a file that could
    // not be read at start-up) is logged and returns false; the store in memory is unchanged, and
    // the next save writes everything again.
    bool SaveToDisk();
    // Empties the int, float, string and long maps and saves.
    void Clear();

    // The store's clock: local ticks since 0001-01-01.
    std::int64_t Now() const { return clock(); }
    // Now minus LastDayRewardTimestamp, saturating at the 64-bit limits.
    std::int64_t TicksSinceLastDayReward() const;
    // Whole seconds until the next play day, 0 when it is due.
    std::int64_t GetSecondsBeforeNextPlayDay() const;
    // The same as "HH:MM:SS" (each at least two digits).
    std::string GetTimeBeforeNextPlayDay() const;

    const std::filesystem::path& FileName() const { return fileName; }
    void SetClock(Clock clock);

private:
    enum class Load { Loaded, Missing, Unreadable, Bad };
    Load TryLoad(const std::filesystem::path& path);
    void MoveAside(const std::filesystem::path& path, const std::string& error);
    static void RemoveOldCorruptCopies(const std::filesystem::path& path);

    std::filesystem::path fileName;
    Clock clock;
    // False while a bad file could not be moved aside, so that saving does not rotate it over the
    // good backup.
    bool keepBackup = true;
    // The file exists but could not be read: it is never saved over.
    bool saveBlocked = false;
};

} // namespace rb
