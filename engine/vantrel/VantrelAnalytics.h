#pragma once

#include "engine/vantrel/VantrelItemSource.h"

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace rb {

// Analytics events, fire and forget. Each is one JSON object per line, {"event": name, ..., "time": t}
// with t the SDK's seconds since start; lines are appended to <data folder>/analytics.jsonl and the most
// recent ones are kept in memory.
class VantrelAnalytics {
public:
    static constexpr size_t kKeptLineCount = 256;

    // Empty: memory only.
    void SetDataFolder(const std::filesystem::path& folder);
    std::filesystem::path FilePath() const;

    void LevelStarted(std::string_view tag, int level);
    void LevelCompleted(std::string_view tag, int level, int score);
    void LevelFailed(std::string_view tag, int level, int score);
    void ApplicationLoaded();
    void Item(std::string_view name);
    void ItemLoss(std::string_view name, int amount, VantrelItemSource source, std::string_view extra = {});
    void Event(std::string_view name);
    void Event(std::string_view name, std::string_view parameter);

    // The latest lines, oldest first, as written to the file.
    const std::deque<std::string>& RecentLines() const { return recentLines; }

    // Advances the clock the lines carry; Vantrel::Update calls it once per frame.
    void Update(double dt) { seconds += dt; }

private:
    struct Field;
    void Record(std::string_view event, std::initializer_list<Field> fields);

    std::filesystem::path dataFolder;
    std::deque<std::string> recentLines;
    double seconds = 0;
    bool fileFailureLogged = false;
};

} // namespace rb
