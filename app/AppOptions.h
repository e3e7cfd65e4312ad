#pragma once

#include <string>

namespace rb {

// The longest run --frames asks for, and the last frame a touch may name: about 4.6 hours at 60 fps.
inline constexpr int kMaxFrames = 1000000;

// The command line of the riddlebox executable. Each option with a value takes it as the next
// argument or after "=" ("--frames 240", "--frames=240").
struct AppOptions {
    static constexpr int kMaxSide = 8192; // pixels, for --size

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
