// The catalogue's maintenance reports and edits, for the catalogue tool. They read the built-in
// assets only.
#include "core/LevelManager.h"
#include "core/StringExtensions.h"
#include "engine/assets/Assets.h"
#include "engine/json/JsonDeserialize.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <map>

namespace rb {

namespace {

// The level screen prepares this many level tiles.
constexpr size_t kMaxCategoryLevels = 100;

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// False for an empty map, so the reports built on this then count each level they check as unused.
bool AnyCategoryLists(const CategoryMap& map, const std::string& level) {
    return std::any_of(map.Entries().begin(), map.Entries().end(),
                       [&](const CategoryMap::Entry& entry) { return Contains(entry.levels, level); });
}

// Logs the whole report as one message and hands the text back, so callers can return it directly.
std::string Report(std::string text) {
    Log::Info("{}", text);
    return text;
}

// A category's key is its unlock flag in the progress store, beside every other int the game keeps.
bool IsTakenStoreKey(const std::string& key) {
    static const char* const fixed[] = {"NoxelPoints",
                                        "VipLevels",
                                        "PlayDay",
                                        "EnableVibrations",
                                        "KeysCount",
                                        "Coins",
                                        "GiftOpenCount",
                                        "CompletedTimesCount",
                                        "CollectedBonusDays",
                                        "last_level_number_in_game_ui",
                                        "last_completed_level_index"};
    for (const char* name : fixed)
        if (key == name) return true;
    // These families of keys clash by prefix or suffix, so "ad_free" and "Animals_completed" are
    // taken, while the names above clash only as a whole.
    return key.starts_with("ad_") || key.starts_with("fluid_skin_") || key.ends_with("_completed");
}

// "Level_A" for "scenes/levels/Level_A.json" or "levels/Level_A".
std::string SceneFileName(const std::string& scene) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    std::string name = scene.substr(scene.find_last_of('/') + 1);
    return name.substr(0, name.rfind(".json"));
}

} // namespace

// An unset file name or a failed read gives an empty map, which callers cannot tell from a file
// without categories.
CategoryMap LevelManager::BuiltInCategories() const {
    std::string text;
    if (categoriesFile.empty() || !ReadBuiltInText(categoriesFile, text)) return {};
    return CategoryMap::Parse(text, '\n');
}

// The total is only logged, not part of the returned text, and a level listed in two categories
// counts twice in it.
std::string LevelManager::PrintCategories(const CategoryMap& map) {
    std::string text;
    size_t total = 0;
    for (const CategoryMap::Entry& entry : map.Entries()) {
        text += Format("------------ {} {}\n", entry.name, entry.levels.size());
        for (const std::string& level : entry.levels)
            text += level + "\n";
        total += entry.levels.size();
    }
    Report(text);
    Log::Info("{}", total);
    return text;
}

std::string LevelManager::PrintLevelsSequence(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& level : list)
        text += level + "\n";
    return Report(text);
}

std::string LevelManager::PrintUnusedLevels(const CategoryMap& map) const {
    std::string text;
    for (const std::string& level : Levels)
        if (!AnyCategoryLists(map, level)) text += level;
    return Report(text.empty() ? "All Levels Are Used" : text);
}

// Gives each category the 1-based place of whichever of its levels comes first in the sequence;
// the order inside the category does not matter. With the sequence A, B, C and a category listing
// C, B, index 1 matches and the line shows 2.
std::string LevelManager::PrintCategoriesFirstLevels(const std::vector<std::string>& sequence,
                                                     const CategoryMap& map) {
    std::string text = "First category levels\n";
    for (const CategoryMap::Entry& entry : map.Entries()) {
        // 0 when the sequence holds none of the category's levels.
        size_t position = 0;
        for (size_t i = 0; i < sequence.size() && position == 0; ++i)
            if (Contains(entry.levels, sequence[i])) position = i + 1;
        text += Format("{} - {}\n", entry.name, position);
    }
    return Report(text);
}

// Walks the categories rather than the sequence, so the output follows category order and a level
// missing from the sequence is printed once per listing.
std::string LevelManager::PrintNotInSequenceLevels(const std::vector<std::string>& sequence,
                                                   const CategoryMap& map) {
    std::string text = "Not in sequence levels\n";
    for (const CategoryMap::Entry& entry : map.Entries())
        for (const std::string& level : entry.levels)
            if (!Contains(sequence, level)) text += level + "\n";
    return Report(text);
}

std::string LevelManager::PrintUnusedCategoriesLevels(const std::vector<std::string>& sequence,
                                                      const CategoryMap& map) {
    std::string unused;
    for (const std::string& level : sequence)
        if (!AnyCategoryLists(map, level)) unused += level + "\n";
    return Report("Unused levels in categories\n" +
                  (unused.empty() ? std::string("All Levels Are Used") : unused));
}

std::string LevelManager::Categories_PrintInfo() const {
    std::string text;
    CategoryMap map = BuiltInCategories();
    for (const CategoryMap::Entry& entry : map.Entries())
        text += Format("{} = {}\n", entry.name, entry.levels.size());
    return Report(text);
}

// Prints, in the order of the info file, how many levels the categories before each one hold, half
// of that, and its own count. With categories of 5, 8 and 4 levels the lines show 0 / 0 and 5,
// then 5 / 2 and 8, then 13 / 6 and 4; the halves round down.
std::string LevelManager::CategoriesInfo_PrintLockLevels() const {
    CategoryMap map = BuiltInCategories();
    std::string info, text;
    if (categoriesInfoFile.empty() || !ReadBuiltInText(categoriesInfoFile, info)) return Report(text);
    JsonParseResult parsed = JsonDeserialize(info);
    const JsonValue* entries = parsed.value.Find("categories");
    if (!entries || !entries->IsArray()) {
        Log::Error("level catalogue: {}: {}", categoriesInfoFile,
                   parsed.IsOk() ? std::string("no \"categories\" array") : parsed.error);
        return Report(text);
    }
    size_t earlier = 0;
    for (const JsonValue& entry : entries->AsArray()) {
        const JsonValue* key = entry.Find("key");
        // An entry without a string key, or with a key the category file does not have, gives null
        // here and is skipped without adding to the running count.
        const std::vector<std::string>* levels = key && key->IsString() ? map.Find(key->AsString()) : nullptr;
        if (!levels) continue;
        text += Format("{} = {} / {}         {}\n", key->AsString(), earlier, earlier / 2, levels->size());
        earlier += levels->size();
    }
    return Report(text);
}

// Compares the levels of all categories with the registered scenes, which are first reduced to
// bare file names. Category entries are compared as written, without that reduction.
std::string
LevelManager::Ensure_AllLevelsAreInBuildSettings(const std::vector<std::string>& buildScenes) const {
    CategoryMap map = BuiltInCategories();
    std::vector<std::string> registered;
    for (const std::string& scene : buildScenes)
        registered.push_back(SceneFileName(scene));

    std::string missing, extra, duplicates;
    std::map<std::string, int> listed;
    for (const CategoryMap::Entry& entry : map.Entries()) {
        for (const std::string& level : entry.levels) {
            if (!Contains(registered, level) && listed[level] == 0) missing += level + ";\n";
            // Testing for exactly 2 reports a repeated level once: three listings count 1, 2, 3
            // and only the second adds a line.
            if (++listed[level] == 2) duplicates += level + ";\n";
        }
    }
    for (const std::string& scene : registered)
        if (!listed.count(scene)) extra += scene + ";\n";
    return Report("MISSING:\n" + missing + "\n\n\nEXTRA:\n" + extra + "\n\n\nDUPLICATES:\n" + duplicates);
}

// Gathers the findings instead of stopping at the first. The level list is checked first, then the
// category files if one is set, and last comes a trial build of the scenes they name; the findings
// are logged and returned in that order.
std::vector<std::string>
LevelManager::FindCatalogueProblems(const std::vector<std::string>& buildScenes) const {
    std::vector<std::string> problems;
    auto isScene = [&](const std::string& level) { return Contains(buildScenes, level); };
    std::vector<std::string> listedScenes;
    // Keeps each level that is a build scene once, in order of first mention, so a scene shared by
    // Levels and several categories is built only once below.
    auto list = [&](const std::string& level) {
        if (isScene(level) && !Contains(listedScenes, level)) listedScenes.push_back(level);
    };

    // The list must reach past the replay start: index 5 needs at least 6 levels. A negative index
    // counts as 0, so an empty list is reported whatever the index.
    if (static_cast<int>(Levels.size()) <= std::max(StartRandomizeLevelIndex, 0))
        problems.push_back(Format("Levels: {} levels; replays after every level is won start at index {}, "
                                  "so the list needs more",
                                  Levels.size(), StartRandomizeLevelIndex));
    for (size_t i = 0; i < Levels.size(); ++i) {
        list(Levels[i]);
        if (!isScene(Levels[i])) problems.push_back(Format("Levels[{}]: no scene \"{}\"", i, Levels[i]));
        // Searches only the entries before i, where a result of begin + i means none. For A, B, A
        // only index 2 is reported, since it finds index 0.
        if (std::find(Levels.begin(), Levels.begin() + i, Levels[i]) != Levels.begin() + i)
            problems.push_back(Format("Levels[{}]: \"{}\" is listed twice", i, Levels[i]));
    }

    if (!categoriesFile.empty()) {
        CategoryMap map = BuiltInCategories();
        for (const CategoryMap::Entry& entry : map.Entries()) {
            if (IsTakenStoreKey(entry.name))
                problems.push_back(
                    Format("{}: category \"{}\": the name is a progress key the game already uses",
                           categoriesFile, entry.name));
            if (entry.levels.size() > kMaxCategoryLevels)
                problems.push_back(Format("{}: category \"{}\": {} levels; the level screen shows at most {}",
                                          categoriesFile, entry.name, entry.levels.size(),
                                          kMaxCategoryLevels));
            for (const std::string& level : entry.levels) {
                list(level);
                if (!isScene(level))
                    problems.push_back(
                        Format("{}: category \"{}\": no scene \"{}\"", categoriesFile, entry.name, level));
            }
        }

        // Build the categories as Init would, on a copy, with category mode on and no remote values.
        LevelManager scratch = *this;
        VantrelGameConfig builtIn;
        builtIn.categories_on = 1;
        scratch.remote = builtIn;
        // The copy brings along any categories already built, so they are dropped before the trial
        // build.
        scratch.categories.clear();
        std::string info, source, error;
        if (!scratch.CategoryInfoText(info, source))
            problems.push_back("no readable category-info file \"" + categoriesInfoFile + "\"");
        else if (!scratch.BuildCategories(map, info, error))
            problems.push_back(source + ": " + error);

        // Cross-check the keys only of a document that reads, or every category would be reported.
        JsonParseResult parsed = JsonDeserialize(info);
        std::vector<std::string> keys;
        const JsonValue* entries = parsed.value.Find("categories");
        if (entries && entries->IsArray()) {
            for (const JsonValue& entry : entries->AsArray())
                if (const JsonValue* key = entry.Find("key"); key && key->IsString())
                    keys.push_back(key->AsString());
            // Checked in both directions: a key in only one of the two files is reported against
            // the file that has it.
            for (const std::string& key : keys)
                if (!map.Find(key))
                    problems.push_back(
                        Format("{}: category \"{}\" is not in {}", categoriesInfoFile, key, categoriesFile));
            for (const CategoryMap::Entry& entry : map.Entries())
                if (!Contains(keys, entry.name))
                    problems.push_back(Format("{}: category \"{}\" is not in {}", categoriesFile, entry.name,
                                              categoriesInfoFile));
        }
    }
    for (const std::string& scene : listedScenes)
        AppendSceneErrors(scene, problems);
    for (const std::string& problem : problems)
        Log::Error("level catalogue: {}", problem);
    return problems;
}

// Builds the scene just to collect its errors: "levels/Level_A" is read from
// "scenes/levels/Level_A.json". A failed read adds one problem and ends the check.
void LevelManager::AppendSceneErrors(const std::string& scene, std::vector<std::string>& problems) {
    const std::string file = "scenes/" + scene + ".json";
    std::string text, error;
    if (!Assets::ReadText(file, text, error)) {
        problems.push_back(error);
        return;
    }
    // The built objects belong to this vector and are destroyed on return.
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::string> errors;
    if (!SceneBuilder::BuildScene(file, text, roots, errors))
        problems.insert(problems.end(), errors.begin(), errors.end());
}

// Rebuilds each category by walking Levels and keeping what the category lists, editing the map in
// place. With Levels A, B, C a category C, A becomes A, C; a name that Levels lacks is dropped.
void LevelManager::Categories_SortLevelsLikeInLevels(CategoryMap& map) const {
    for (CategoryMap::Entry& entry : map.Entries()) {
        std::vector<std::string> sorted;
        for (const std::string& level : Levels)
            if (Contains(entry.levels, level)) sorted.push_back(level);
        entry.levels = std::move(sorted);
    }
}

// Spreads the levels through the rest of the sequence, starting at the place of the first one.
// With 10 names, the first level at index 2 and 3 levels all in the sequence, step is 8 / 2 - 1 =
// 3; after their removal they go back in at 2, 5 and 8.
void LevelManager::DistributeCategoryLevels(const std::vector<std::string>& levels,
                                            std::vector<std::string>& sequence) {
    // A single level would make the divisor below zero, and an empty list has no front.
    if (levels.size() < 2) return;
    auto first = std::find_if(sequence.begin(), sequence.end(), [&](const std::string& name) {
        return StringExtensions::EqualsIgnoreCase(name, levels.front());
    });
    if (first == sequence.end()) {
        Log::Warning("level catalogue: \"{}\" is not in the sequence; nothing distributed", levels.front());
        return;
    }
    long index = first - sequence.begin();
    long step = (static_cast<long>(sequence.size()) - index) / static_cast<long>(levels.size() - 1) - 1;
    // Caps the gap for short lists: 3 levels from index 0 of 200 names would get a step of 99 and
    // get 30 instead.
    if (step > 30 && levels.size() < 5) step = 30;
    for (const std::string& level : levels)
        if (auto it = std::find(sequence.begin(), sequence.end(), level); it != sequence.end())
            sequence.erase(it);
    // The removals shorten the sequence, so a late insertion point can fall past its end.
    for (const std::string& level : levels) {
        // The lower bound matters when the places left are fewer than the levels minus one: the
        // quotient is then 0 and step is -1, which moves index backwards.
        long at = std::clamp(index, 0L, static_cast<long>(sequence.size()));
        sequence.insert(sequence.begin() + at, level);
        index += step;
    }
}

} // namespace rb
