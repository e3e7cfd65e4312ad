#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rb::detail {

// The whole file as bytes, or nullopt when it cannot be opened or read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

} // namespace rb::detail
