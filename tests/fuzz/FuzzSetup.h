#pragma once

// What the harnesses share: a scratch data folder and a quiet log, so that a run prints only what
// libFuzzer reports.
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace rb::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void SilenceLog() {
    Log::SetSink([](LogLevel, std::string_view) {});
}

// A folder of this process's own under the temporary folder, removed at exit; also made the data
// folder, so that nothing touches the player's progress.
inline const std::filesystem::path& ScratchFolder() {
    struct Scratch {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("riddlebox-fuzz-" + std::to_string(::getpid()));
        Scratch() {
            std::filesystem::create_directories(path);
            DataFolder::SetPath(path);
        }
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

} // namespace rb::fuzz
