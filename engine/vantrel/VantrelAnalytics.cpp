/*
 * Turns each analytics call into one compact JSON line. The public event methods only name the
 * event and list its fields; Record builds the line, appends it to the data folder's file if there
 * is one, then keeps it in a bounded in-memory queue. A failed write does not stop the event from
 * reaching the queue.
 */
#include "engine/vantrel/VantrelAnalytics.h"

#include "engine/log/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <variant>

namespace rb {

// The text is a view, not a copy: it has to outlive only the Record call, which copies it into the
// JSON.
struct VantrelAnalytics::Field {
    const char* name;
    std::variant<std::string_view, int> value;
};

void VantrelAnalytics::SetDataFolder(const std::filesystem::path& folder) {
    dataFolder = folder;
    // A new folder gets its own warning if it fails too.
    fileFailureLogged = false;
}

std::filesystem::path VantrelAnalytics::FilePath() const {
    // Without the empty case the file name alone would resolve against the working directory.
    return dataFolder.empty() ? std::filesystem::path() : dataFolder / "analytics.jsonl";
}

void VantrelAnalytics::LevelStarted(std::string_view tag, int level) {
    Record("level_started", {{"tag", tag}, {"level", level}});
}

void VantrelAnalytics::LevelCompleted(std::string_view tag, int level, int score) {
    Record("level_completed", {{"tag", tag}, {"level", level}, {"score", score}});
}

void VantrelAnalytics::LevelFailed(std::string_view tag, int level, int score) {
    Record("level_failed", {{"tag", tag}, {"level", level}, {"score", score}});
}

void VantrelAnalytics::ApplicationLoaded() { Record("application_loaded", {}); }

void VantrelAnalytics::Item(std::string_view name) { Record("item", {{"name", name}}); }

void VantrelAnalytics::ItemLoss(std::string_view name, int amount, VantrelItemSource source,
                                std::string_view extra) {
    const std::string_view sourceName = source == VantrelItemSource::Advert ? "advert" : "in_game";
    Record("item_loss", {{"name", name}, {"amount", amount}, {"source", sourceName}, {"extra", extra}});
}

void VantrelAnalytics::Event(std::string_view name) { Record("event", {{"name", name}}); }

void VantrelAnalytics::Event(std::string_view name, std::string_view parameter) {
    Record("event", {{"name", name}, {"parameter", parameter}});
}

void VantrelAnalytics::Record(std::string_view event, std::initializer_list<Field> fields) {
    // Keeps insertion order, so LevelStarted("a", 3) at 1.5 s gives
    // {"event":"level_started","tag":"a","level":3,"time":1.5}.
    nlohmann::ordered_json line;
    line["event"] = event;
    for (const Field& field : fields) {
        if (const std::string_view* text = std::get_if<std::string_view>(&field.value)) {
            line[field.name] = *text;
        } else {
            line[field.name] = std::get<int>(field.value);
        }
    }
    line["time"] = seconds;
    // Names come from game data; invalid UTF-8 is replaced rather than failing the whole line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    if (!dataFolder.empty()) {
        std::ofstream file(FilePath(), std::ios::app | std::ios::binary);
        file << text << '\n';
        // Pushes the buffered line out now, so that a write error shows in the stream state tested
        // next.
        file.flush();
        if (!file && !fileFailureLogged) {
            // Once: a full disk would otherwise log on every event.
            Log::Warning("analytics: cannot append to {}; keeping events in memory only",
                         FilePath().string());
            fileFailureLogged = true;
        }
    }
    recentLines.push_back(std::move(text));
    // The 257th line pushes out the first.
    if (recentLines.size() > kKeptLineCount) recentLines.pop_front();
}

} // namespace rb
