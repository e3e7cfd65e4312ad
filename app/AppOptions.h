#pragma once

#include <string>

namespace rb {

// The command line of the riddlebox executable.
struct AppOptions {
    bool help = false;
    bool headless = false;
    int frames = -1; // -1: until the window closes
    int width = 640;
    int height = 1136;
    std::string dataDir;      // where saved progress lives (empty: the default place)
    std::string remoteConfig; // a file standing in for the remote configuration
    std::string touchesFile;
    std::string screenshotFile;
    std::string scene = "Boot";

    // False with a message naming the bad option or value.
    static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
    static std::string Usage();
};

} // namespace rb
