/*
 * Turns an asset file, the remote record and the stored progress into a level catalogue, then
 * picks levels and books their results. LoadAsset obtains a shared object through FromText, and
 * Init then fills the plain list and the categories that the queries read. The choice of a level
 * depends on stored counters and the last completed level, which LevelCompleted writes back, so a
 * booking steers the next choice. Category mode follows the category lists and otherwise the plain
 * list is used; both pass over scenes marked as failed to load.
 */
#include "core/LevelManager.h"

#include "core/SaturatingIncrement.h"
#include "core/StringExtensions.h"
#include "core/UnlockedBuild.h"
#include "core/UserProgress.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/json/JsonDeserialize.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/vantrel/Vantrel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>

namespace rb {

namespace {

// These strings name entries in the progress store, so changing one loses touch with the values
// already stored under it.
constexpr const char* kLevelNumberKey = "last_level_number_in_game_ui";
constexpr const char* kLastCompletedLevelKey = "last_completed_level";
constexpr const char* kLastCompletedLevelIndexKey = "last_completed_level_index";
constexpr int kRandomDraws = 20;

// Reads an optional member of a category-info entry; false with the error for a value of the wrong
// kind. Integers are written without a decimal point, reals with one.
// `where` is the member path before the name ("" or "categories[2].").
bool ReadInt(const JsonValue& entry, const char* name, int& out, const std::string& where,
             std::string& error) {
    const JsonValue* value = entry.Find(name);
    // A missing member counts as success and leaves `out` untouched, so the caller must put the
    // default there first. ReadReal and ReadString work the same way.
    if (!value) return true;
    if (!value->IsInt()) {
        error = Format("{}{}: expected an integer without a decimal point, found {}", where, name,
                       value->Describe());
        return false;
    }
    // The range is tested before the cast, which would otherwise silently change a number too
    // large for int.
    if (value->AsInt() < std::numeric_limits<int>::min() ||
        value->AsInt() > std::numeric_limits<int>::max()) {
        error = Format("{}{}: the integer {} is out of range", where, name, value->AsInt());
        return false;
    }
    out = static_cast<int>(value->AsInt());
    return true;
}

bool ReadReal(const JsonValue& entry, const char* name, double& out, const std::string& where,
              std::string& error) {
    const JsonValue* value = entry.Find(name);
    if (!value) return true;
    if (!value->IsDouble()) {
        error = Format("{}{}: expected a real number with a decimal point, found {}", where, name,
                       value->Describe());
        return false;
    }
    out = value->AsDouble();
    return true;
}

bool ReadString(const JsonValue& entry, const char* name, std::string& out, const std::string& where,
                std::string& error) {
    const JsonValue* value = entry.Find(name);
    if (!value) return true;
    if (!value->IsString()) {
        error = Format("{}{}: expected a string, found {}", where, name, value->Describe());
        return false;
    }
    out = value->AsString();
    return true;
}

// The cache lives as long as the process, and its reset handler is registered once, on first use.
// Clearing the map drops only the cache's own references: whoever still holds an asset keeps it
// alive, while the next LoadAsset reads the file again.
std::map<std::string, std::shared_ptr<LevelManager>>& LoadedAssets() {
    static std::map<std::string, std::shared_ptr<LevelManager>> assets;
    static bool resetHandlerAdded = false;
    if (!resetHandlerAdded) {
        resetHandlerAdded = true;
        Engine::AddResetHandler([] { assets.clear(); });
    }
    return assets;
}

} // namespace

// Text that does not parse or is no object ends the read at once. Field errors instead gather in
// the context while the loop goes on, so one attempt can report several bad fields.
std::shared_ptr<LevelManager> LevelManager::FromText(std::string_view text, const std::string& source,
                                                     std::vector<std::string>& errors) {
    DataDocument document;
    std::string error;
    if (!document.Parse(text, error)) {
        errors.push_back(source + ": " + error);
        return nullptr;
    }
    DataNode root = document.Root();
    if (!root.IsObject()) {
        errors.push_back(source + ": expected an object, found " + root.Describe());
        return nullptr;
    }
    auto asset = std::make_shared<LevelManager>();
    LoadContext ctx(source);
    auto readText = [&](const DataNode& n, std::string& path) {
        if (!FieldCodec<std::string>::Read(n, path, ctx)) return;
        // An empty path means no file, so only a path that is set has to exist.
        if (!path.empty() && !Assets::Exists(path)) ctx.Fail("no content file \"" + path + "\"");
    };
    for (const std::string& name : root.MemberNames()) {
        DataNode n = root.Member(name);
        ctx.field = name;
        if (name == "StartRandomizeLevelIndex")
            FieldCodec<int>::Read(n, asset->StartRandomizeLevelIndex, ctx);
        else if (name == "Levels")
            FieldCodec<std::vector<std::string>>::Read(n, asset->Levels, ctx);
        else if (name == "categoriesFile")
            readText(n, asset->categoriesFile);
        else if (name == "categoriesInfoFile")
            readText(n, asset->categoriesInfoFile);
        else if (name == "addLevelPrefix")
            FieldCodec<std::string>::Read(n, asset->addLevelPrefix, ctx);
        else
            ctx.Fail("unknown field");
    }
    // One bad field discards the whole asset, including the fields that were read correctly.
    if (ctx.HasErrors()) {
        errors.insert(errors.end(), ctx.Errors().begin(), ctx.Errors().end());
        return nullptr;
    }
    return asset;
}

std::shared_ptr<LevelManager> LevelManager::LoadAsset(const std::string& path) {
    auto& assets = LoadedAssets();
    if (auto it = assets.find(path); it != assets.end()) return it->second;
    std::string text, error;
    std::vector<std::string> errors;
    std::shared_ptr<LevelManager> asset;
    if (!Assets::ReadText(path + ".json", text, error))
        errors.push_back(error);
    else
        asset = FromText(text, path + ".json", errors);
    for (const std::string& e : errors)
        Log::Error("level catalogue: {}", e);
    // Only a loaded asset is cached, so a path that failed is read, and its errors logged, again
    // on the next request.
    if (asset) assets[path] = asset;
    return asset;
}

bool FieldCodec<std::shared_ptr<LevelManager>>::Read(const DataNode& n, std::shared_ptr<LevelManager>& out,
                                                     LoadContext& ctx) {
    // Null is a valid value that clears the reference; it is not reported as an error.
    if (n.IsNull()) {
        out.reset();
        return true;
    }
    if (!n.IsString()) return ctx.Fail("expected a level catalogue path, found " + n.Describe()), false;
    out = LevelManager::LoadAsset(n.AsString());
    if (!out) return ctx.Fail("cannot load the level catalogue \"" + n.AsString() + ".json\""), false;
    return true;
}

void LevelManager::Init() { Init(Vantrel::Instance().GameConfig()); }

// The order matters. The record is stored first because BuildCategories and CategoriesEnabled read
// it, and the counters come last because CalculateCompletedLevelCount needs the finished lists to
// know what to count.
void LevelManager::Init(const VantrelGameConfig& config) {
    remote = config;
    _runtimeLevels = SplitRemoteLevels(remote.remote_levels);
    // A remote list replaces the built-in one only from three names on; "a;b" yields two and is
    // ignored.
    if (_runtimeLevels.size() <= 2) _runtimeLevels = Levels;

    categories.clear();
    if (!categoriesFile.empty() && remote.categories_on > 0) {
        CategoryMap map;
        std::string text;
        // The remote text separates its entries with semicolons and the built-in file with line
        // breaks, hence the different separators. The built-in file is read only when there is no
        // remote text.
        if (!remote.categories_remote.empty())
            map = CategoryMap::Parse(remote.categories_remote, ';');
        else if (ReadBuiltInText(categoriesFile, text))
            map = CategoryMap::Parse(text, '\n');

        std::string info, source, error;
        // CategoryInfoText logs its own failures and leaves `error` empty, so only a failure of
        // BuildCategories is logged here.
        if (CategoryInfoText(info, source) && !BuildCategories(map, info, error))
            Log::Error("level catalogue: {}: {}; keeping the {} categories before it", source, error,
                       categories.size());
    }

    // A refused document still gets its counters: the points and the level number must not stay unset.
    UserProgress& store = UserProgress::Instance();
    int completed = CalculateCompletedLevelCount();
    // The level number is derived anew on each Init, replacing the stored one: with 7 completed
    // levels it becomes 8.
    SetNextLevelNumberInGameUI(SaturatingIncrement(completed));
    // A negative balance stands for one never set, and starts at the number of completed levels. A
    // balance of 0 is kept.
    if (store.NoxelPoints() < 0) store.SetNoxelPoints(completed);
    // Auto-unlock only ever raises the balance: 3 points with 7 completed levels become 7, while 9
    // points stay 9.
    if (remote.categories_auto_unlock > 0) store.SetNoxelPoints(std::max(store.NoxelPoints(), completed));
    if (store.VipLevels() < 0) store.SetVipLevels(CalculateCompletedVipLevelsCount());
}

bool LevelManager::CategoryInfoText(std::string& text, std::string& source) const {
    source = categoriesInfoFile;
    // The built-in document is read first and is needed even when the remote one replaces it.
    if (categoriesInfoFile.empty()) {
        Log::Error("level catalogue: no category-info file is set");
        return false;
    }
    if (!ReadBuiltInText(categoriesInfoFile, text)) return false;
    if (!remote.categories_info_remote.empty()) {
        text = remote.categories_info_remote;
        // The source changes along with the text, so that a later error names the document that
        // was really parsed.
        source = "categories_info_remote";
    }
    return true;
}

bool LevelManager::ReadBuiltInText(const std::string& path, std::string& text) const {
    std::string error;
    if (Assets::ReadText(path, text, error)) return true;
    Log::Error("level catalogue: {}", error);
    return false;
}

// Walks the info entries in document order and takes each one's scenes from the map. The order
// affects prices as well as display, because a computed price depends on the number of levels in
// the categories built before it.
bool LevelManager::BuildCategories(const CategoryMap& map, std::string_view infoJson, std::string& error) {
    JsonParseResult parsed = JsonDeserialize(infoJson);
    if (!parsed.IsOk()) {
        error = parsed.error;
        return false;
    }
    const JsonValue& document = parsed.value;
    if (!document.IsObject()) {
        error = "expected an object, found " + document.Describe();
        return false;
    }
    // Without a "lock_k" member the factor stays 0, and no price is computed unless an entry
    // brings its own factor.
    double top = 0;
    if (!ReadReal(document, "lock_k", top, "", error)) return false;
    const JsonValue* entries = document.Find("categories");
    if (!entries || !entries->IsArray()) {
        error = "expected a \"categories\" array, found " + (entries ? entries->Describe() : "none");
        return false;
    }

    std::int64_t earlier = 0;
    for (size_t e = 0; e < entries->AsArray().size(); ++e) {
        const JsonValue& entry = entries->AsArray()[e];
        std::string where = Format("categories[{}].", e);
        if (!entry.IsObject()) {
            error = Format("categories[{}]: expected an object, found {}", e, entry.Describe());
            return false;
        }
        const JsonValue* key = entry.Find("key");
        if (!key || !key->IsString()) {
            error = where + "key: expected a string, found " + (key ? key->Describe() : "none");
            return false;
        }
        const std::vector<std::string>* scenes = map.Find(key->AsString());
        // An entry whose key is not in the map is skipped before `earlier` grows, so it does not
        // raise the prices of later categories.
        if (!scenes) continue;

        CategoryInfo category(key->AsString());
        // The document's factor is the default, which the entry's own "lock_k" replaces.
        double k = top;
        if (!ReadInt(entry, "levels", category.unlock_Levels, where, error) ||
            !ReadInt(entry, "ads", category.unlock_Ads, where, error) ||
            !ReadString(entry, "icon", category.icon, where, error) ||
            !ReadReal(entry, "lock_k", k, where, error))
            return false;
        // A nonzero "levels" value takes precedence over the computed price; 0 counts as not
        // given. With k 0.5 and 50 earlier levels, LockPrice gets 25 and returns 20.
        if (k > 0 && category.unlock_Levels == 0) category.unlock_Levels = LockPrice(k, earlier);

        bool adLevels = remote.levels_unlock_with_ad > 0;
        for (size_t i = 0; i < scenes->size(); ++i) {
            const std::string& scene = (*scenes)[i];
            LevelInfo level;
            level.sceneName = scene;
            level.analyticsTag = "(" + category.key + ")_" + scene;
            // This is a snapshot of the store at Init; LevelCompleted keeps it current afterwards.
            level.completedLevel = GetLevelCompletedTimes(scene) > 0;
            level.adLevel =
                adLevels && IsAdLevel(static_cast<int>(i), remote.levels_ad_first, remote.levels_ad_interval);
            level.vipLevel = level.adLevel;
            category.levels.push_back(std::move(level));
        }
        // The category is added only once its entry has been read in full, so an error never
        // leaves a half-built one behind.
        categories.push_back(std::move(category));
        // The count comes from the map's list, since `category` has just been moved from.
        earlier += static_cast<std::int64_t>(scenes->size());
    }
    return true;
}

std::vector<std::string> LevelManager::SplitRemoteLevels(std::string_view remoteLevels) {
    std::vector<std::string> names;
    for (size_t start = 0; start <= remoteLevels.size();) {
        // When no separator is left, find returns npos and min turns that into the end of the
        // text. The start then moves past the end and the loop stops. "a; ;b" gives "a" and "b",
        // because the blank middle part is dropped.
        size_t end = std::min(remoteLevels.find(';', start), remoteLevels.size());
        std::string name = StringExtensions::TrimWhiteSpace(remoteLevels.substr(start, end - start));
        if (!name.empty()) names.push_back(std::move(name));
        start = end + 1;
    }
    return names;
}

int LevelManager::LockPrice(double k, std::int64_t earlierLevels) {
    double x = k * static_cast<double>(earlierLevels);
    // Written as a negated test so that NaN also lands here; casting NaN to int would be
    // undefined.
    if (!(x >= 0)) return 0;
    // Values too large for int are capped at its highest multiple of 10, 2147483640, because the
    // cast below would be undefined for them.
    if (x > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max() / 10 * 10;
    // Half to even, whatever the floating-point rounding mode.
    double rounded = std::floor(x);
    double fraction = x - rounded;
    // A half goes up only from an odd number. So 29.5 becomes 30 and costs 30, while 29.4 becomes
    // 29 and the integer division below brings it down to 20.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2) != 0)) rounded += 1;
    return static_cast<int>(rounded) / 10 * 10;
}

bool LevelManager::IsAdLevel(int index, int first, int interval) {
    // The sum is widened to 64 bits so that extreme remote values cannot overflow it. With first 3
    // and interval 4, index 2 has position 0 and index 6 has position 4, so both are advert
    // levels; index 4 has position 2 and is not.
    std::int64_t position = std::int64_t{index} + 1 - first;
    // Interval 0 is handled apart because the remainder would divide by zero. A negative position
    // that is a multiple of the interval also gives 0, so a level before `first` can be marked
    // too: first 5, interval 4 marks index 0.
    std::int64_t remainder = interval == 0 ? position : position % interval;
    return remainder == 0;
}

bool LevelManager::CategoriesEnabled() const {
    return !plainListOnly && remote.categories_on > 0 && !categories.empty();
}

void LevelManager::UsePlainList() { plainListOnly = true; }

void LevelManager::MarkLoadFailed(const std::string& sceneName) { loadFailedScenes.insert(sceneName); }

bool LevelManager::HasLoadFailed(const std::string& sceneName) const {
    return loadFailedScenes.contains(sceneName);
}

int LevelManager::NextLevelNumberInGameUI() const {
    // Levels are numbered from 1, so a store without the entry points at the first one.
    return UserProgress::Instance().GetInt(kLevelNumberKey, 1);
}

void LevelManager::SetNextLevelNumberInGameUI(int value) {
    UserProgress::Instance().SetInt(kLevelNumberKey, value);
}

std::string LevelManager::LastCompletedLevel() const {
    return UserProgress::Instance().GetString(kLastCompletedLevelKey);
}

void LevelManager::SetLastCompletedLevel(const std::string& value) {
    UserProgress::Instance().SetString(kLastCompletedLevelKey, value);
}

int LevelManager::LastCompletedLevelIndex() const {
    // The default -1 matches no list index, so before any win a random replay excludes nothing.
    return UserProgress::Instance().GetInt(kLastCompletedLevelIndexKey, -1);
}

void LevelManager::SetLastCompletedLevelIndex(int value) {
    UserProgress::Instance().SetInt(kLastCompletedLevelIndexKey, value);
}

// The name is used exactly as spelled, whereas FindLevelIndex ignores case: names that differ only
// in case share an index but have separate counts.
std::string LevelManager::GetLevelCompletedKey(const std::string& level) { return level + "_completed"; }

int LevelManager::GetLevelCompletedTimes(const std::string& level) const {
    return UserProgress::Instance().GetInt(GetLevelCompletedKey(level), 0);
}

bool LevelManager::WasCompleted(const std::string& level) const { return GetLevelCompletedTimes(level) > 0; }

int LevelManager::CalculateCompletedLevelCount() const {
    int count = 0;
    if (CategoriesEnabled()) {
        for (const CategoryInfo& category : categories)
            for (const LevelInfo& level : category.levels)
                count += WasCompleted(level.sceneName);
    } else {
        for (const std::string& level : _runtimeLevels)
            count += WasCompleted(level);
    }
    return count;
}

// Runs over the built categories without asking CategoriesEnabled, so a switch to the plain list
// does not change the result. The vipLevel flags come from the advert rule in BuildCategories.
int LevelManager::CalculateCompletedVipLevelsCount() const {
    int count = 0;
    for (const CategoryInfo& category : categories)
        for (const LevelInfo& level : category.levels)
            count += level.vipLevel && WasCompleted(level.sceneName);
    return count;
}

int LevelManager::GetTotalLevelsCount() const { return static_cast<int>(_runtimeLevels.size()); }

int LevelManager::FindLevelIndex(const std::string& level) const {
    for (size_t i = 0; i < _runtimeLevels.size(); ++i)
        if (StringExtensions::EqualsIgnoreCase(_runtimeLevels[i], level)) return static_cast<int>(i);
    return -1;
}

// The search starts from the top each time, so a level left unwon early in the list is offered
// before later ones.
int LevelManager::GetNextUncompletedLevelIndex() const {
    for (size_t i = 0; i < _runtimeLevels.size(); ++i)
        if (GetLevelCompletedTimes(_runtimeLevels[i]) <= 0 && !HasLoadFailed(_runtimeLevels[i]))
            return static_cast<int>(i);
    return -1;
}

// The index must not be negative, as the remainder would then be negative too. In a list of 5,
// index 3 tries 3, 4, 0, 1, 2. For an empty list the loop body never runs, which avoids a division
// by zero.
int LevelManager::NextLoadableIndex(int index) const {
    const int count = GetTotalLevelsCount();
    for (int step = 0; step < count; ++step) {
        const int candidate = (index + step) % count;
        if (!HasLoadFailed(_runtimeLevels[candidate])) return candidate;
    }
    return -1;
}

std::optional<LevelInfo> LevelManager::GetNextLevelInCategory(const std::string& lvlName) const {
    for (const CategoryInfo& category : categories) {
        for (size_t i = 0; i < category.levels.size(); ++i) {
            if (!StringExtensions::EqualsIgnoreCase(category.levels[i].sceneName, lvlName)) continue;
            // The search ends at the first category that lists the level, even if a later one
            // lists it again with a successor.
            if (i + 1 == category.levels.size()) return std::nullopt;
            // The caller gets a copy, so changing it does not touch the catalogue; LevelCompleted
            // updates the listed entries itself.
            return category.levels[i + 1];
        }
    }
    return std::nullopt;
}

std::optional<LevelInfo> LevelManager::GetNextLevelToPlay() {
    if (CategoriesEnabled()) {
        std::optional<LevelInfo> next = GetNextLevelInCategory(LastCompletedLevel());
        // Each step lands on another level that failed, so more steps than those means a loop.
        for (size_t step = 0; next && HasLoadFailed(next->sceneName); ++step) {
            // A loop can arise when a category lists a scene twice, since the lookup returns to
            // its first place: A, B, A with both failed goes round without end. With two failed
            // scenes, the third failed landing must be a repeat.
            if (step == loadFailedScenes.size()) return std::nullopt;
            next = GetNextLevelInCategory(next->sceneName);
        }
        return next;
    }
    if (_runtimeLevels.empty()) {
        Log::Error("level catalogue: the plain level list is empty; there is nothing to play");
        return std::nullopt;
    }
    int index;
    if (UnlockedBuild) {
        // Converts the 1-based level number to an index and wraps it: number 12 in a list of 10
        // gives index 1. The subtraction is done in 64 bits so that the lowest int cannot
        // overflow.
        index = static_cast<int>((std::int64_t{NextLevelNumberInGameUI()} - 1) %
                                 static_cast<std::int64_t>(_runtimeLevels.size()));
        // A level number of 0 or less can leave a negative remainder, which would be no valid
        // index.
        index = std::max(index, 0);
    } else {
        index = GetNextUncompletedLevelIndex();
        // Reached when each level of the list is either won or failed to load.
        if (index == -1) index = GetRandomLevelIndexButNot(LastCompletedLevelIndex());
    }
    // The level number and the random draw take no account of load failures, so their index may
    // still have to move on to a level that loads.
    index = NextLoadableIndex(index);
    if (index == -1) {
        Log::Error("level catalogue: no level of the plain list loads; there is nothing to play");
        return std::nullopt;
    }
    return GetLevelInfo(_runtimeLevels[index], index);
}

LevelInfo LevelManager::GetLevelInfo(const std::string& levelName, int levelIndex) {
    if (levelIndex < 0) levelIndex = FindLevelIndex(levelName);
    LevelInfo level;
    level.sceneName = levelName;
    level.analyticsTag = levelName;
    // Even a plain lookup moves the stored level number in this build. A name not in the list has
    // index -1 and sets the number to 0, which GetNextLevelToPlay turns into the first level.
    if (UnlockedBuild) SetNextLevelNumberInGameUI(SaturatingIncrement(levelIndex));
    return level;
}

int LevelManager::GetRandomLevelIndexButNot(int exclude) const {
    int count = GetTotalLevelsCount();
    if (count == 0) return -1;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    Random::InitState(
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000));
    // A list no longer than the start index leaves nothing above it; replay from the top then.
    int lowest =
        StartRandomizeLevelIndex >= 0 && StartRandomizeLevelIndex < count ? StartRandomizeLevelIndex : 0;
    int index = lowest;
    // The number of draws is limited because the excluded index may be the only one in range. With
    // `exclude` -1 the first draw is taken.
    for (int draw = 0; draw < kRandomDraws; ++draw) {
        index = Random::Range(lowest, count);
        if (index != exclude) break;
    }
    return index;
}

void LevelManager::LevelCompleted(LevelInfo& level) {
    UserProgress& store = UserProgress::Instance();
    // The old count is read before anything is written, since it decides whether this is a first
    // win.
    int times = GetLevelCompletedTimes(level.sceneName);
    if (times <= 0) {
        if (remote.enable_gift_screen == 0) store.SetNoxelPoints(SaturatingIncrement(store.NoxelPoints()));
        SetNextLevelNumberInGameUI(SaturatingIncrement(NextLevelNumberInGameUI()));
        if (level.vipLevel) store.SetVipLevels(SaturatingIncrement(store.VipLevels()));
    } else if (UnlockedBuild && !CategoriesEnabled()) {
        // The unlocked build plays the plain list by level number; without this a replayed level
        // would come back forever. Categories follow the last won level instead.
        SetNextLevelNumberInGameUI(SaturatingIncrement(NextLevelNumberInGameUI()));
    }
    SetLastCompletedLevel(level.sceneName);
    // A scene that is only in a category gets -1 here, so a later random replay excludes nothing.
    SetLastCompletedLevelIndex(FindLevelIndex(level.sceneName));
    // A negative count from a foreign file still ends up won.
    store.SetInt(GetLevelCompletedKey(level.sceneName), SaturatingIncrement(std::max(times, 0)));
    store.SaveToDisk();
    // Set before the copy below, so that the remembered level also shows as completed.
    level.completedLevel = true;
    _lastCompleteLevelInfo = level;
    // The categories hold their own records, and a scene may be listed more than once, so the loop
    // marks each match instead of stopping at the first.
    for (CategoryInfo& category : categories)
        for (LevelInfo& listed : category.levels)
            if (listed.sceneName == level.sceneName) listed.completedLevel = true;
}

void LevelManager::LevelSkipped(LevelInfo& level) {
    // This has to be read before LevelCompleted raises the count, after which no skip would look
    // like a first one.
    const bool first = GetLevelCompletedTimes(level.sceneName) <= 0;
    LevelCompleted(level);
    // A skip never reaches the gift screen, which pays a win's point: it earns its point here.
    if (first && remote.enable_gift_screen != 0) {
        UserProgress& store = UserProgress::Instance();
        store.SetNoxelPoints(SaturatingIncrement(store.NoxelPoints()));
        // LevelCompleted saved before this point was added, so the store is saved again.
        store.SaveToDisk();
    }
}

LevelInfo LevelManager::CreateLevelInfoForEditorLevel(const std::string& name) {
    int index = FindLevelIndex(name);
    LevelInfo level;
    level.sceneName = name;
    level.analyticsTag = name;
    // Index 4 gives level number 5; a name outside the plain list has index -1 and gives 0.
    SetNextLevelNumberInGameUI(SaturatingIncrement(index));
    // The test for index 1 or more keeps the access to the previous level in range, and leaves the
    // first level and unknown names unlocked.
    level.lockedLevel =
        !UnlockedBuild && index >= 1 && GetLevelCompletedTimes(_runtimeLevels[index - 1]) <= 0;
    return level;
}

CategoryInfo* LevelManager::GetCategoryById(const std::string& categoryID) {
    for (CategoryInfo& category : categories)
        if (StringExtensions::EqualsIgnoreCase(category.key, categoryID)) return &category;
    return nullptr;
}

CategoryInfo* LevelManager::GetNewlyUnlockedCategory(int oldPoints, int newPoints) {
    // A price of 20 is met when the points go from 19 to 20 but not from 20 to 21, so a crossing
    // is reported for one step only. If a step crosses several prices, the first category in list
    // order is returned.
    for (CategoryInfo& category : categories)
        if (!category.IsUnlocked() && category.unlock_Levels > 0 && category.unlock_Levels > oldPoints &&
            category.unlock_Levels <= newPoints)
            return &category;
    return nullptr;
}

} // namespace rb
