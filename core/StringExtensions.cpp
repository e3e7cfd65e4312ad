#include "core/StringExtensions.h"

#include "engine/text/Utf16.h"

namespace rb {

char32_t StringExtensions::ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;   // Latin-1
    if (c == 0xFF) return 0x178;                                // ÿ
    if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149) { // Latin Extended-A pairs
        bool oddIsLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddIsLower ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
        return c;
    }
    if (c == 0x3C2) return 0x3A3;                // final sigma
    if (c >= 0x3B1 && c <= 0x3C9) return c - 32; // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32; // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0x460 && c <= 0x4FF && c % 2 == 1) return c - 1;
    return c;
}

namespace {
// Decodes the first UTF-8 sequence; on a malformed byte takes it as one unit unchanged.
char32_t DecodeFirst(const std::string& s, size_t& length) {
    unsigned char b0 = static_cast<unsigned char>(s[0]);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    if (extra < 0 || s.size() < static_cast<size_t>(extra) + 1) {
        length = 1;
        return 0xFFFFFFFF;
    }
    char32_t c = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if ((b >> 6) != 2) {
            length = 1;
            return 0xFFFFFFFF;
        }
        c = (c << 6) | (b & 0x3F);
    }
    length = static_cast<size_t>(extra) + 1;
    return c;
}

std::string Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}
} // namespace

std::string StringExtensions::FirstCharToUpper(const std::string& input) {
    if (input.empty()) return input;
    size_t length = 0;
    char32_t first = DecodeFirst(input, length);
    if (first == 0xFFFFFFFF) return input;
    return Encode(ToUpper(first)) + input.substr(length);
}

namespace {
// Unicode white space: the space separators, line and paragraph separators, tab to carriage return.
bool IsWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}
} // namespace

bool StringExtensions::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a == b) return true;
    std::u16string wa = Utf16::FromUtf8(a), wb = Utf16::FromUtf8(b);
    auto pointsA = Utf16::CodePoints(wa), pointsB = Utf16::CodePoints(wb);
    auto ia = pointsA.begin(), ib = pointsB.begin();
    for (; ia != pointsA.end() && ib != pointsB.end(); ++ia, ++ib)
        if (ToUpper((*ia).value) != ToUpper((*ib).value)) return false;
    return ia == pointsA.end() && ib == pointsB.end();
}

std::string StringExtensions::TrimWhiteSpace(std::string_view text) {
    std::u16string wide = Utf16::FromUtf8(text);
    size_t begin = 0, end = wide.size();
    while (begin < end && IsWhiteSpace(wide[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(wide[end - 1]))
        --end;
    return Utf16::ToUtf8(std::u16string_view(wide).substr(begin, end - begin));
}

} // namespace rb
