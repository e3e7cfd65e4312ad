#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace rb::detail {

// The library's message without its "[json.exception...]" tag.
std::string JsonLibraryMessage(const std::exception& error);

// A JSON library error as our readers report it: without the library's "[json.exception...]" tag,
// and with the line and column in `text` when the library's message lacks them.
std::string DescribeJsonLibraryError(std::string_view text, std::size_t byteOffset,
                                     const std::exception& error);

} // namespace rb::detail
