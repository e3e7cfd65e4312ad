/*
 * Reads a file byte for byte, without newline translation; an empty file gives an empty string,
 * not nullopt.
 */
#include "engine/vantrel/detail/ReadTextFile.h"

#include <fstream>
#include <sstream>

namespace rb::detail {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) return std::nullopt;
    return std::move(text).str();
}

} // namespace rb::detail
