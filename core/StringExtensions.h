#pragma once

#include <string>

namespace rb {

struct StringExtensions {
    // The first character upper-cased (Latin, Greek and Cyrillic letters), the rest unchanged.
    // Texts are UTF-8. Throws std::invalid_argument for an empty text.
    static std::string FirstCharToUpper(const std::string& input);
    // Upper case of one code point, or the code point itself.
    static char32_t ToUpper(char32_t c);
};

} // namespace rb
