// riddlebox-catalogue: checks and reports on the built-in level catalogue (the plain level list, the
// categories text and the category-info document) for the people who author them.
#include "app/GameComponents.h"
#include "core/LevelManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace rb;

namespace {

// Goes to stdout when help is asked for and to stderr after a mistake.
constexpr const char* kUsage = R"(usage: riddlebox-catalogue [--content DIR] [--asset PATH] COMMAND

Reads the built-in catalogue asset (default levels/LevelManager) and its files; never the remote
record or the player's progress.

commands:
  validate     levels that are no scene, a plain list too short for replays, a category-info
               document the game would refuse, categories missing from either file, and every
               error (file, object, field) of building each listed scene as the game does;
               exit 1 if any
  categories   the categories with their levels, and the scene check of every category level
  prices       the price, advert flag and advert levels of each category as the game builds them
  unused       levels outside every category, and category levels outside the plain list
  sequence     the plain level list, one per line
  sorted       the categories text with each category ordered like the plain list
)";

// The reports are the output: plain lines to stdout, problems to stderr.
void SendLogToConsole() {
    // A string_view need not end in a null character, so the line is printed by its length.
    // Keeping problems off stdout lets a report be redirected to a file without them. A level
    // other than Info or Error is labelled a warning.
    Log::SetSink([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Info) {
            std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
            return;
        }
        std::fprintf(stderr, "%s%.*s\n",
                     level == LogLevel::Error ? "error: " : "warning: ", static_cast<int>(line.size()),
                     line.data());
    });
}

// The builds below read completion counts; they get an empty store in a folder of their own.
class ScratchDataFolder {
public:
    // The process id in the name keeps two runs at the same time out of each other's folder.
    ScratchDataFolder()
        : path(std::filesystem::temp_directory_path() / ("riddlebox-catalogue-" + std::to_string(getpid()))) {
        // Takes effect on construction, so the object must exist before any code that reads saved
        // progress, and must outlive that code.
        DataFolder::SetPath(path);
    }
    ~ScratchDataFolder() {
        std::error_code ignored;
        // The error_code overload is used because an exception leaving a destructor would end the
        // program. A folder that was never created is no error.
        std::filesystem::remove_all(path, ignored);
    }

private:
    std::filesystem::path path;
};

void PrintPrices(const LevelManager& asset) {
    // Init builds the categories inside the object it is called on, so a copy takes the changes
    // and the loaded asset stays as it was.
    LevelManager built = asset;
    VantrelGameConfig builtIn;
    builtIn.categories_on = 1;
    builtIn.levels_unlock_with_ad = 1;
    built.Init(builtIn);
    for (const CategoryInfo& category : built.Categories()) {
        std::string adLevels;
        // Positions are printed from 1: advert levels at indexes 2 and 5 come out as "3 6".
        for (size_t i = 0; i < category.levels.size(); ++i)
            if (category.levels[i].adLevel) adLevels += (adLevels.empty() ? "" : " ") + std::to_string(i + 1);
        Log::Info("{}: price {}, advert unlock {}, {} levels, advert levels at {}", category.key,
                  category.unlock_Levels, category.unlock_Ads, category.levels.size(),
                  adLevels.empty() ? "none" : adLevels);
    }
    built.CategoriesInfo_PrintLockLevels();
}

// Writes "# name", one level per line and a blank line after each category: A with L1 and L2
// becomes "# A", "L1", "L2" and an empty line.
std::string CategoriesText(const CategoryMap& map) {
    std::string text;
    for (const CategoryMap::Entry& entry : map.Entries()) {
        text += "# " + entry.name + "\n";
        for (const std::string& level : entry.levels)
            text += level + "\n";
        text += "\n";
    }
    return text;
}

// Runs one command and returns the exit status: 0 when it is done, 1 when validate finds problems,
// 2 for an unknown command.
int Run(const LevelManager& asset, const std::string& command) {
    std::vector<std::string> scenes = Engine::Instance().Scenes().BuildableScenes();
    CategoryMap map = asset.BuiltInCategories();
    if (command == "validate") {
        // The number of entries returned decides the exit status; this function logs just the
        // count.
        std::vector<std::string> problems = asset.FindCatalogueProblems(scenes);
        Log::Info("{} problem(s)", problems.size());
        return problems.empty() ? 0 : 1;
    }
    if (command == "categories") {
        LevelManager::PrintCategories(map);
        asset.Ensure_AllLevelsAreInBuildSettings(scenes);
    } else if (command == "prices") {
        PrintPrices(asset);
    } else if (command == "unused") {
        asset.PrintUnusedLevels(map);
        LevelManager::PrintNotInSequenceLevels(asset.Levels, map);
        LevelManager::PrintCategoriesFirstLevels(asset.Levels, map);
    } else if (command == "sequence") {
        LevelManager::PrintLevelsSequence(asset.Levels);
    } else if (command == "sorted") {
        // Sorts the local map, which is then printed; no file is written, so the author has to
        // copy the text over.
        asset.Categories_SortLevelsLikeInLevels(map);
        Log::Info("{}", CategoriesText(map));
    } else {
        std::fprintf(stderr, "unknown command \"%s\"\n%s", command.c_str(), kUsage);
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string assetPath = "levels/LevelManager", command;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // An option in last place has no value, so it fails this test and ends in the usage branch
        // below.
        if ((arg == "--content" || arg == "--asset") && i + 1 < argc) {
            if (arg == "--content")
                Assets::SetContentRoot(argv[++i]);
            else
                assetPath = argv[++i];
        } else if (command.empty() && !arg.starts_with("-")) {
            // The first bare word is the command. A second one finds command already set and is
            // answered with the usage text.
            command = arg;
        } else {
            std::fputs(kUsage, arg == "--help" || arg == "-h" ? stdout : stderr);
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    if (command.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Order matters here: the sink goes in first so that later messages reach the console, and the
    // components and the scratch folder are ready before the asset is loaded. scratch is a local
    // of main, so its folder is removed after Run has returned.
    SendLogToConsole();
    RegisterGameComponents();
    ScratchDataFolder scratch;
    std::shared_ptr<LevelManager> asset = LevelManager::LoadAsset(assetPath);
    if (!asset) return 1;
    return Run(*asset, command);
}
