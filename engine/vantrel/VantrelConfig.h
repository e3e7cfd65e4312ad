#pragma once

#include "engine/vantrel/VantrelAdSettings.h"
#include "engine/vantrel/VantrelLanguage.h"

#include <filesystem>
#include <string>

namespace rb {

// The SDK's start record.
struct VantrelConfig {
    // The build's app key. Empty: taken from the environment variable RIDDLEBOX_APP_KEY; the stand-in
    // runs without one.
    std::string appKey;
    // A JSON file {"game_settings": {...}}; empty or unreadable: every remote value keeps its default.
    std::filesystem::path remoteConfigFile;
    // One string table per language, <code>.json (en.json, ru.json, zh-hans.json).
    std::filesystem::path stringsFolder;
    // analytics.jsonl is appended here; empty: analytics are kept in memory only.
    std::filesystem::path dataFolder;
    VantrelLanguage language = VantrelLanguage::English;
    // Simulated start-up time before the SDK reports itself initialised.
    double initSeconds = 0.5;
    VantrelAdSettings ads;

    // The record for a content folder: its remote_config.json and strings/.
    static VantrelConfig ForContent(const std::filesystem::path& contentFolder) {
        VantrelConfig config;
        config.remoteConfigFile = contentFolder / "remote_config.json";
        config.stringsFolder = contentFolder / "strings";
        return config;
    }
};

} // namespace rb
