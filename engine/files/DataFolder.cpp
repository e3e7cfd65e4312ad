#include "engine/files/DataFolder.h"

#include "engine/log/Log.h"

#include <cstdlib>
#include <system_error>

namespace rb {

namespace {
std::filesystem::path overridePath;

// An environment variable that holds an absolute path, as the XDG rules ask.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path DefaultPath() {
    // Our own variable, unlike the XDG ones, may be relative: to the current folder.
    if (const char* value = std::getenv("RIDDLEBOX_DATA_DIR"); value && *value) {
        std::error_code error;
        return std::filesystem::absolute(value, error);
    }
    if (auto path = AbsoluteFromEnvironment("XDG_DATA_HOME"); !path.empty()) return path / "riddlebox";
    if (auto path = AbsoluteFromEnvironment("HOME"); !path.empty()) return path / ".local/share/riddlebox";
    std::error_code error;
    return std::filesystem::current_path(error) / "riddlebox-data";
}
} // namespace

std::filesystem::path DataFolder::Path() {
    std::filesystem::path path = overridePath.empty() ? DefaultPath() : overridePath;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) Log::Warning("data folder {}: cannot create it: {}", path.string(), error.message());
    return path;
}

void DataFolder::SetPath(std::filesystem::path path) { overridePath = std::move(path); }

} // namespace rb
