#pragma once

#include <string>
#include <string_view>

namespace rb {

struct StringExtensions {
    // The first character upper-cased (Latin, Greek and Cyrillic letters), the rest unchanged.
    // Texts are UTF-8. An empty text comes back empty (a word level may add an empty word).
    static std::string FirstCharToUpper(const std::string& input);
    // Upper case of one code point, or the code point itself.
    static char32_t ToUpper(char32_t c);
    // Equal after upper-casing each code point with ToUpper (UTF-8 texts).
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // Without leading and trailing Unicode white space ("\r" included).
    static std::string TrimWhiteSpace(std::string_view text);
};

} // namespace rb
