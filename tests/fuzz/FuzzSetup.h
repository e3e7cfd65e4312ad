#pragma once

// What the harnesses share: the game's components, a scratch data folder and a quiet log, so that a
// run prints only what libFuzzer reports.
#include "blocks/BlockComponents.h"
#include "core/CoreComponents.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/vantrel/RegisterVantrelComponents.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace rb::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The data reader still lets the JSON library's range error (a number such as 1e400) escape. Until
// it reports that as its own error, the harnesses of its readers step over exactly that one, so that
// their runs look for everything else; any other exception still ends the run as a finding.
template <class Read> void StepOverRangeError(Read read) {
    try {
        read();
    } catch (const std::exception& e) {
        if (!std::string_view(e.what()).starts_with("[json.exception.out_of_range.406]")) throw;
    }
}

inline void SilenceLog() {
    Log::SetSink([](LogLevel, std::string_view) {});
}

// Every component the game registers, as the executable does, so that any scene can be built.
inline void RegisterGameComponents() {
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterVantrelComponents();
    RegisterPhysics2DComponents();
    RegisterPhysics3DComponents();
    RegisterCoreComponents();
    RegisterBlockComponents();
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
