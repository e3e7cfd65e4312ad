/*
 * Turns a JSON library exception into a message for the reader: the tag is stripped first, then a
 * position worked out from the byte offset is put in front if the message has none.
 */
#include "engine/json/detail/JsonLibraryError.h"

#include <algorithm>

namespace rb::detail {

std::string JsonLibraryMessage(const std::exception& error) {
    std::string_view what = error.what();
    // rfind with position 0 matches only at the start, so a tag quoted later in the message stays.
    if (what.rfind("[json.exception.", 0) == 0) {
        const std::size_t end = what.find("] ");
        if (end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    return std::string(what);
}

std::string DescribeJsonLibraryError(std::string_view text, std::size_t byteOffset,
                                     const std::exception& error) {
    const std::string what = JsonLibraryMessage(error);
    if (what.find("line ") != std::string::npos) return what;
    // The library counts the offset one past the character it stopped at.
    const std::size_t offset = std::min(byteOffset > 0 ? byteOffset - 1 : 0, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    // For "{\n  x" and byteOffset 5, offset is 4, line is 2 and lineStart is 1, giving column 4 -
    // 2 + 1 = 3. Columns count bytes, not characters.
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

} // namespace rb::detail
