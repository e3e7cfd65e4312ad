#pragma once

#include <filesystem>

namespace rb {

// The folder that keeps the player's data between runs. The first that is set wins: the path given
// to SetPath (the app's --data-dir), $RIDDLEBOX_DATA_DIR (absolute, or relative to the current
// folder), $XDG_DATA_HOME/riddlebox, ~/.local/share/riddlebox.
class DataFolder {
public:
    // The folder, created when missing. A folder that cannot be created is logged and still returned;
    // saving there then fails and says so.
    static std::filesystem::path Path();
    // Uses `path` from now on; an empty path goes back to the default choice.
    static void SetPath(std::filesystem::path path);
};

} // namespace rb
