/*
 * Holds the player's progress in typed maps and moves it to and from one binary file. The
 * constructor loads the main file or, failing that, its backup; after that the getters and setters
 * work in memory, and changes reach the disk only through SaveToDisk, which Clear also calls. What
 * happened while loading governs saving: an unreadable main file blocks it, and a bad one that
 * could not be moved aside changes how the backup is handled.
 */
#include "core/UserProgress.h"

#include "engine/files/DataFolder.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/serial/NrbfCodec.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <memory>
#include <system_error>

namespace rb {

namespace {
const char* const ClassName = "UserProgress";
// The code library the class record names; readers of the file accept any.
const char* const LibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const char* const CorruptInfix = ".corrupt-";
constexpr std::size_t KeptCorruptCopies = 3;

std::unique_ptr<UserProgress>& InstanceSlot() {
    static std::unique_ptr<UserProgress> instance;
    return instance;
}

// In the order the file holds them.
NrbfObject EmptyObject() {
    // TryLoad and SaveToDisk reach these members by index, so a change of order here must be made
    // in both.
    return {ClassName,
            LibraryName,
            {{"LongValues", NrbfObject::LongMap{}},
             {"IntValues", NrbfObject::IntMap{}},
             {"FloatValues", NrbfObject::FloatMap{}},
             {"StringValues", NrbfObject::StringMap{}},
             {"DayInterval", NrbfObject::TimeSpan{}}}};
}

std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
    std::int64_t result;
    if (!__builtin_sub_overflow(a, b, &result)) return result;
    // Overflow needs operands of opposite sign, so the sign of b tells which end was passed:
    // INT64_MAX minus -1 stays INT64_MAX.
    return b < 0 ? INT64_MAX : INT64_MIN;
}

// Like .NET's long.TryParse: optional white space around an optional sign and decimal digits.
bool ParseInt64(std::string_view text, std::int64_t& value) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is dropped here. "+-5" keeps its plus
    // and is refused.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to reach the end refuses "12x". value may already hold 12 by then, so
    // callers may use it only when the result is true.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}
} // namespace

UserProgress& UserProgress::Instance() {
    std::unique_ptr<UserProgress>& instance = InstanceSlot();
    if (!instance) instance = std::make_unique<UserProgress>(DataFolder::Path() / "data.gd");
    // Set again on each call, so an interval read from the file does not last in the shared store.
    instance->DayInterval = WallClock::TicksPerDay;
    return *instance;
}

// The next Instance call builds a new store from the disk. Unsaved changes are lost, and
// references obtained earlier must not be used again.
void UserProgress::ResetInstance() { InstanceSlot().reset(); }

UserProgress::UserProgress(std::filesystem::path fileName, Clock clock)
    : DayInterval(WallClock::TicksPerDay), fileName(std::move(fileName)) {
    // The clock must be set before loading, because MoveAside stamps file names with it.
    SetClock(std::move(clock));
    // The parameter of the same name has been moved from, so the member is named explicitly.
    const Load load = TryLoad(this->fileName);
    if (load == Load::Loaded) return;
    // The file may well be good: saving over it would make the older backup's progress final.
    if (load == Load::Unreadable) saveBlocked = true;
    // Reached when the main file is missing, unreadable or bad. If the backup does not load
    // either, the maps stay empty and the getters return their defaults.
    const std::filesystem::path backup = Files::BackupPath(this->fileName);
    if (TryLoad(backup) == Load::Loaded)
        Log::Warning("progress store: loaded the backup {}", backup.string());
}

void UserProgress::SetClock(Clock clock) {
    this->clock = clock ? std::move(clock) : Clock(&WallClock::NowTicks);
}

// The fields change only after a complete decode, so a failed main file leaves nothing behind for
// the backup to mix with. A read failure that is neither Missing nor Unreadable is handled like a
// failed decode: the file is moved aside and reported as Bad.
UserProgress::Load UserProgress::TryLoad(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    NrbfObject object = EmptyObject();
    std::string error;
    Files::ReadFailure failure = Files::ReadFailure::None;
    if (!Files::ReadBytes(path, bytes, error, NrbfCodec::MaxStreamBytes, &failure)) {
        if (failure == Files::ReadFailure::Missing) return Load::Missing;
        if (failure == Files::ReadFailure::Unreadable) {
            Log::Error("progress store {}; it is left as it is", error);
            return Load::Unreadable;
        }
    } else if (NrbfCodec::Decode(bytes, object, error)) {
        LongValues = std::move(std::get<NrbfObject::LongMap>(object.members[0].value));
        IntValues = std::move(std::get<NrbfObject::IntMap>(object.members[1].value));
        FloatValues = std::move(std::get<NrbfObject::FloatMap>(object.members[2].value));
        StringValues = std::move(std::get<NrbfObject::StringMap>(object.members[3].value));
        DayInterval = std::get<NrbfObject::TimeSpan>(object.members[4].value).ticks;
        return Load::Loaded;
    }
    MoveAside(path, error);
    return Load::Bad;
}

void UserProgress::MoveAside(const std::filesystem::path& path, const std::string& error) {
    // The ticks give each copy its own name, and RemoveOldCorruptCopies parses them back to rank
    // the copies by age.
    const std::filesystem::path aside(path.string() + CorruptInfix + std::to_string(clock()));
    std::error_code moveError;
    std::filesystem::rename(path, aside, moveError);
    if (moveError) {
        Log::Error("progress store {}: {}; cannot move it aside: {}", path.string(), error,
                   moveError.message());
        // The bad file is still in place, so the next save is told not to keep it as the backup,
        // where it could replace a good one.
        if (path == fileName) keepBackup = false;
        return;
    }
    Log::Error("progress store {}: {}; moved aside as {}", path.string(), error, aside.string());
    RemoveOldCorruptCopies(path);
}

// Keeps the newest few "<name>.corrupt-<ticks>" copies, so that a file that keeps going bad does not
// fill the folder.
void UserProgress::RemoveOldCorruptCopies(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + CorruptInfix;
    std::vector<std::pair<std::int64_t, std::filesystem::path>> copies;
    std::error_code error;
    // A bare file name has an empty parent path, which cannot be listed; "." stands for the
    // current folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::int64_t ticks = 0;
        // The rest of the name must be a whole number, so other files that merely share the prefix
        // are not deleted.
        if (name.starts_with(prefix) && ParseInt64(std::string_view(name).substr(prefix.size()), ticks))
            copies.emplace_back(ticks, entry->path());
    }
    if (copies.size() <= KeptCorruptCopies) return;
    // Pairs compare by ticks first, as numbers, so the newest come first. With five copies, those
    // at indexes 3 and 4 are removed.
    std::sort(copies.begin(), copies.end(), std::greater<>());
    for (std::size_t i = KeptCorruptCopies; i < copies.size(); ++i)
        std::filesystem::remove(copies[i].second, error);
}

int UserProgress::GetInt(const std::string& key, int defValue) const {
    // find, unlike the index operator, adds no entry for an absent key, so reading never changes
    // what is saved.
    const auto entry = IntValues.find(key);
    return entry == IntValues.end() ? defValue : entry->second;
}
void UserProgress::SetInt(const std::string& key, int value) { IntValues[key] = value; }

std::int64_t UserProgress::GetLong(const std::string& key, std::int64_t defValue) const {
    const auto entry = LongValues.find(key);
    return entry == LongValues.end() ? defValue : entry->second;
}
void UserProgress::SetLong(const std::string& key, std::int64_t value) { LongValues[key] = value; }

std::string UserProgress::GetString(const std::string& key) const {
    const auto entry = StringValues.find(key);
    return entry == StringValues.end() ? std::string() : entry->second;
}
void UserProgress::SetString(const std::string& key, std::string value) {
    StringValues[key] = std::move(value);
}

// The default -1 tells a value that was never set from a stored 0.
int UserProgress::NoxelPoints() const { return GetInt("NoxelPoints", -1); }
void UserProgress::SetNoxelPoints(int value) { SetInt("NoxelPoints", value); }
int UserProgress::VipLevels() const { return GetInt("VipLevels", -1); }
void UserProgress::SetVipLevels(int value) { SetInt("VipLevels", value); }
int UserProgress::PlayDay() const { return GetInt("PlayDay", -1); }
void UserProgress::SetPlayDay(int value) { SetInt("PlayDay", value); }
// Vibrations are on until switched off: an absent key reads as 1.
bool UserProgress::EnableVibrations() const { return GetInt("EnableVibrations", 1) > 0; }
void UserProgress::SetEnableVibrations(bool value) { SetInt("EnableVibrations", value ? 1 : 0); }
std::int64_t UserProgress::LastPlayTime() const { return GetLong("LastPlayTime", 0); }
void UserProgress::SetLastPlayTime(std::int64_t value) { SetLong("LastPlayTime", value); }

std::int64_t UserProgress::LastDayRewardTimestamp() const {
    // Read every frame by the play-day check: looked up and parsed in place, without a copy.
    static const std::string key = "LastDayRewardTimestamp";
    const auto entry = StringValues.find(key);
    std::int64_t ticks = 0;
    // A missing or malformed timestamp counts as 0, so the elapsed time becomes the clock's full
    // reading.
    return entry != StringValues.end() && ParseInt64(entry->second, ticks) ? ticks : 0;
}
void UserProgress::SetLastDayRewardTimestamp(std::int64_t value) {
    // Kept as text in the string map, where the getter looks; GetLong with this key would not find
    // it.
    SetString("LastDayRewardTimestamp", std::to_string(value));
}

int UserProgress::KeysCount() const { return GetInt("KeysCount", 0); }
// The range is applied on writing: 5 is stored as 3 and -1 as 0. KeysCount returns the stored
// number as it is.
void UserProgress::SetKeysCount(int value) { SetInt("KeysCount", std::clamp(value, 0, 3)); }
int UserProgress::Coins() const { return GetInt("Coins", 0); }
void UserProgress::SetCoins(int value) { SetInt("Coins", value); }
int UserProgress::GiftOpenCount() const { return GetInt("GiftOpenCount", 0); }
void UserProgress::SetGiftOpenCount(int value) { SetInt("GiftOpenCount", value); }
int UserProgress::CompletedTimesCount() const { return GetInt("CompletedTimesCount", 0); }
void UserProgress::SetCompletedTimesCount(int value) { SetInt("CompletedTimesCount", value); }
// Stars share the int map with the fixed keys, so a level name must not equal one of them, such as
// "Coins".
void UserProgress::SetLevelStars(const std::string& levelName, int stars) { SetInt(levelName, stars); }
int UserProgress::GetLevelStars(const std::string& levelName) const { return GetInt(levelName, 0); }

bool UserProgress::SaveToDisk() {
    // The block is never lifted for this object; saving works again only in a new store whose main
    // file can be read.
    if (saveBlocked) {
        Log::Error("progress store: not saved: {} could not be read at start-up and is left as it is",
                   fileName.string());
        return false;
    }
    NrbfObject object = EmptyObject();
    object.members[0].value = LongValues;
    object.members[1].value = IntValues;
    object.members[2].value = FloatValues;
    object.members[3].value = StringValues;
    object.members[4].value = NrbfObject::TimeSpan{DayInterval};
    std::string error;
    if (Files::SaveAtomic(fileName, NrbfCodec::Encode(object), error, keepBackup)) {
        // The file now on disk was just written by this store, so later saves may keep it as the
        // backup again. After a failed save the flag stays as it was.
        keepBackup = true;
        return true;
    }
    Log::Error("progress store: not saved: {}", error);
    return false;
}

// DayInterval is left alone. The empty maps are saved at once, but if that save fails the old file
// remains.
void UserProgress::Clear() {
    IntValues.clear();
    FloatValues.clear();
    StringValues.clear();
    LongValues.clear();
    SaveToDisk();
}

// Saturating, since the stored timestamp is outside data and may be any 64-bit value.
std::int64_t UserProgress::TicksSinceLastDayReward() const {
    // A timestamp ahead of the clock gives a negative result, which lengthens the wait.
    return SaturatingSubtract(clock(), LastDayRewardTimestamp());
}

std::int64_t UserProgress::GetSecondsBeforeNextPlayDay() const {
    const std::int64_t left = SaturatingSubtract(DayInterval, TicksSinceLastDayReward());
    // With a one-day interval, a reward 23 hours ago leaves 3600 seconds. Part seconds are
    // dropped, so the last fraction of a second already reads as 0.
    return left <= 0 ? 0 : left / WallClock::TicksPerSecond;
}

std::string UserProgress::GetTimeBeforeNextPlayDay() const {
    const long long s = GetSecondsBeforeNextPlayDay();
    const long long hours = s / 3600;
    // 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 125 - 120 = 5 seconds, printed as
    // 01:02:05. Hours do not roll over into days.
    const long long minutes = s / 60 - hours * 60;
    const long long seconds = s % 3600 - minutes * 60;
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}

} // namespace rb
