#pragma once

#include "core/CategoryInfo.h"
#include "core/CategoryMap.h"
#include "core/ILevelManager.h"
#include "core/LevelInfo.h"
#include "engine/scene/FieldCodec.h"
#include "engine/vantrel/VantrelGameConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// The level catalogue, a data asset the hub refers to. Init builds the plain level list (built in or
// remote) and, in category mode, the categories with their prices and advert levels; afterwards it
// picks the next level, books wins and skips into the progress store and answers progress queries.
class LevelManager final : public ILevelManager {
public:
    // Authored fields (the asset file).
    int StartRandomizeLevelIndex = 2; // lowest list index a random replay may pick
    std::vector<std::string> Levels;  // built-in plain level list (scene names)
    std::string categoriesFile;       // content path of the built-in categories text; empty: none
    std::string categoriesInfoFile;   // content path of the built-in category-info JSON
    std::string addLevelPrefix = "new_levels";

    // Reads an asset file: an object with any of the authored fields above; unknown fields, wrong
    // types and missing text files are errors. nullptr with every error appended when it fails.
    static std::shared_ptr<LevelManager> FromText(std::string_view text, const std::string& source,
                                                  std::vector<std::string>& errors);
    // The asset at a content path without ".json" ("levels/LevelManager"), read once and shared until
    // the engine resets, like any other asset. nullptr with the errors logged.
    static std::shared_ptr<LevelManager> LoadAsset(const std::string& path);

    // Builds the lists from the process's remote record. Nothing is saved; the hub saves next.
    void Init() override;
    // Builds the lists from this record, which is kept for the later bookings: the SDK settles its
    // record before it reports ready and never changes it afterwards.
    void Init(const VantrelGameConfig& config);

    // Remote category mode is on, at least one category was built and UsePlainList was not called.
    bool CategoriesEnabled() const override;
    // From now on the plain level list is played, as with categories off: the hub's way out when
    // the HUD cannot show a category screen.
    void UsePlainList();
    // A level whose scene failed to load is passed over by GetNextLevelToPlay for the rest of the
    // run; nothing of it is stored.
    void MarkLoadFailed(const std::string& sceneName);
    bool HasLoadFailed(const std::string& sceneName) const;
    const std::vector<CategoryInfo>& Categories() const override { return categories; }
    std::vector<CategoryInfo>& Categories() { return categories; }
    // The effective plain level list.
    const std::vector<std::string>& RuntimeLevels() const { return _runtimeLevels; }
    // The last level booked since start-up.
    const std::optional<LevelInfo>& LastCompleteLevelInfo() const { return _lastCompleteLevelInfo; }

    // Store-backed progress; the setters do not save.
    int NextLevelNumberInGameUI() const;
    void SetNextLevelNumberInGameUI(int value);
    std::string LastCompletedLevel() const;
    void SetLastCompletedLevel(const std::string& value);
    int LastCompletedLevelIndex() const override;
    void SetLastCompletedLevelIndex(int value);

    static std::string GetLevelCompletedKey(const std::string& level);
    // How often the level was won or skipped.
    int GetLevelCompletedTimes(const std::string& level) const;
    bool WasCompleted(const std::string& level) const override;
    // Completed levels over all categories in category mode (a scene in two categories counts
    // twice), else completed entries of the plain list.
    int CalculateCompletedLevelCount() const;
    int CalculateCompletedVipLevelsCount() const;
    int GetTotalLevelsCount() const override;
    // The first plain-list index whose name equals `level` ignoring case, else -1.
    int FindLevelIndex(const std::string& level) const;
    // The first plain-list index not yet won (and not failed to load), else -1.
    int GetNextUncompletedLevelIndex() const;
    // The level after `lvlName` in the first category that lists it (ignoring case); nothing after
    // a category's last level or for an unknown name.
    std::optional<LevelInfo> GetNextLevelInCategory(const std::string& lvlName) const override;

    // In category mode the next level of the category; otherwise a plain-list record: by level number
    // in the unlocked build, else the first level not won, else a random replay. Levels that failed
    // to load are passed over for the ones after them. Nothing for an empty plain list.
    std::optional<LevelInfo> GetNextLevelToPlay() override;
    // A fresh plain-list record (no flags); a negative index is looked up by name. In the unlocked
    // build this sets the level number to the index + 1.
    LevelInfo GetLevelInfo(const std::string& levelName, int levelIndex);
    // Reseeds the global generator from the clock's milliseconds, then draws a plain-list index from
    // StartRandomizeLevelIndex up, up to 20 times until one differs from `exclude` (the 20th is kept
    // anyway). A list too short for that range draws from index 0. -1 for an empty list.
    int GetRandomLevelIndexButNot(int exclude) const;

    // Books a win: a first win earns a point (unless the gift screen pays it), the next level number
    // and a VIP level; every booking counts the win, remembers the level and saves the store.
    void LevelCompleted(LevelInfo& level) override;
    // A skip books like a win, and a first skip earns its point even with the gift screen on.
    void LevelSkipped(LevelInfo& level) override;
    LevelInfo GetPrevLevel(const LevelInfo& currentLevel) const override { return currentLevel; }
    // The record for a level opened directly (by name), locked while the plain-list level before it
    // is not won (never in the unlocked build); sets the level number to its position.
    LevelInfo CreateLevelInfoForEditorLevel(const std::string& name) override;

    // The first category whose key equals the id ignoring case, else nullptr.
    CategoryInfo* GetCategoryById(const std::string& categoryID);
    // The first locked, priced category whose price lies in (oldPoints, newPoints], else nullptr.
    CategoryInfo* GetNewlyUnlockedCategory(int oldPoints, int newPoints);

    // Rules of Init, public for the maintenance tool and tests.
    // The trimmed, non-blank names of a ";"-separated remote level list.
    static std::vector<std::string> SplitRemoteLevels(std::string_view remoteLevels);
    // The price of a category without its own: k × the levels of the categories before it, rounded to
    // the nearest integer (a half to the even one), then down to a multiple of 10.
    static int LockPrice(double k, std::int64_t earlierLevels);
    // Whether the level at 0-based `index` of a category is an advert level: (index + 1 − first)
    // is a multiple of interval, counted with the sign of the dividend; interval 0 marks only `first`.
    static bool IsAdLevel(int index, int first, int interval);

    // Maintenance reports. They read the built-in assets only, never the remote record; each writes
    // its report to the log and returns it.
    // The built-in categories text, parsed; empty with an error logged when it cannot be read.
    CategoryMap BuiltInCategories() const;
    static std::string PrintCategories(const CategoryMap& map);
    static std::string PrintLevelsSequence(const std::vector<std::string>& list);
    std::string PrintUnusedLevels(const CategoryMap& map) const;
    static std::string PrintCategoriesFirstLevels(const std::vector<std::string>& sequence,
                                                  const CategoryMap& map);
    static std::string PrintNotInSequenceLevels(const std::vector<std::string>& sequence,
                                                const CategoryMap& map);
    static std::string PrintUnusedCategoriesLevels(const std::vector<std::string>& sequence,
                                                   const CategoryMap& map);
    std::string Categories_PrintInfo() const;
    std::string CategoriesInfo_PrintLockLevels() const;
    // The scene names of the build (buildScenes) against the levels of all built-in categories:
    // missing, extra and duplicated levels.
    std::string Ensure_AllLevelsAreInBuildSettings(const std::vector<std::string>& buildScenes) const;
    // Problems that would break play with the built-in assets: plain-list or category levels that
    // are no scene, a plain list too short for random replays, a category-info document that Init
    // would refuse, categories missing from either file, category names that are other progress keys,
    // categories longer than the level screen, and every error of building each listed scene as the
    // game does (file, object and field). Each is logged as an error.
    std::vector<std::string> FindCatalogueProblems(const std::vector<std::string>& buildScenes) const;

    // Maintenance edits (in memory only).
    // Orders each category's levels like Levels; levels not in Levels are dropped.
    void Categories_SortLevelsLikeInLevels(CategoryMap& map) const;
    // Spreads a category's levels through a sequence from where its first level stands, at even
    // steps (at most 30 for fewer than 5 levels). Nothing for fewer than 2 levels or when the first
    // level is not in the sequence.
    static void DistributeCategoryLevels(const std::vector<std::string>& levels,
                                         std::vector<std::string>& sequence);

private:
    // Appends the categories of an info document in its order; false with the error at the first
    // malformed entry, keeping the categories built before it.
    bool BuildCategories(const CategoryMap& map, std::string_view infoJson, std::string& error);
    // The built-in category-info document, replaced by the remote one when that is set; false
    // (logged) when the built-in one is not set or cannot be read.
    bool CategoryInfoText(std::string& text, std::string& source) const;
    bool ReadBuiltInText(const std::string& path, std::string& text) const;
    // Builds "scenes/<scene>.json" with the game's scene builder and appends each error.
    static void AppendSceneErrors(const std::string& scene, std::vector<std::string>& problems);
    // The first plain-list index from `index` on, wrapping, whose level has not failed to load; -1
    // when none.
    int NextLoadableIndex(int index) const;

    std::vector<CategoryInfo> categories;
    std::vector<std::string> _runtimeLevels;
    std::optional<LevelInfo> _lastCompleteLevelInfo;
    VantrelGameConfig remote;
    bool plainListOnly = false;
    std::set<std::string> loadFailedScenes;
};

template <> struct FieldCodec<std::shared_ptr<LevelManager>> {
    // A catalogue asset by content path without ".json"; null for none.
    static bool Read(const DataNode& n, std::shared_ptr<LevelManager>& out, LoadContext& ctx);
};

} // namespace rb
