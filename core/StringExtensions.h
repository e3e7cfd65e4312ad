#pragma once

#include <string>

namespace rb {

struct StringExtensions {
    // The first character upper-cased (Latin, Greek and Cyrillic letters), the rest unchanged.
    // Texts are UTF-8. An empty text comes back empty (a word level may add an empty word).
    static std::string FirstCharToUpper(const std::string& input);
    // Upper case of one code point, or the code point itself.
    static char32_t ToUpper(char32_t c);
};

} // namespace rb
