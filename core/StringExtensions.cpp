/*
 * Maps case, compares and trims UTF-8 text by way of UTF-16. ToUpper works from fixed ranges, one
 * code point to one, so the results do not depend on the locale; FirstCharToUpper and
 * EqualsIgnoreCase both build on it.
 */
#include "core/StringExtensions.h"

#include "engine/text/Utf16.h"

namespace rb {

char32_t StringExtensions::ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // 0xF7 is the division sign, which sits among the letters and has no capital.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;   // Latin-1
    if (c == 0xFF) return 0x178;                                // ÿ
    if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149) { // Latin Extended-A pairs
        // True for the runs where the even code point is the small letter: 0x13A becomes 0x139.
        // Elsewhere the odd one is, so 0x101 becomes 0x100.
        bool oddIsLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddIsLower ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
        return c;
    }
    // Must come before the range below, which would turn it into the unassigned 0x3A2.
    if (c == 0x3C2) return 0x3A3;                // final sigma
    if (c >= 0x3B1 && c <= 0x3C9) return c - 32; // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32; // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0x460 && c <= 0x4FF && c % 2 == 1) return c - 1;
    return c;
}

std::string StringExtensions::FirstCharToUpper(const std::string& input) {
    if (input.empty()) return input;
    std::u16string text = Utf16::FromUtf8(input);
    Utf16::CodePoint first = Utf16::DecodeAt(text, 0);
    std::u16string upper;
    Utf16::Append(upper, ToUpper(first.value));
    // The first character may take two UTF-16 units, so the rest starts after its length, not at
    // 1.
    return Utf16::ToUtf8(upper) + Utf16::ToUtf8(std::u16string_view(text).substr(first.length));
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
    // Both must end together, or "ab" would equal "abc".
    return ia == pointsA.end() && ib == pointsB.end();
}

std::string StringExtensions::TrimWhiteSpace(std::string_view text) {
    std::u16string wide = Utf16::FromUtf8(text);
    size_t begin = 0, end = wide.size();
    while (begin < end && IsWhiteSpace(wide[begin]))
        ++begin;
    // Stopping at begin makes a text of white space alone come back empty.
    while (end > begin && IsWhiteSpace(wide[end - 1]))
        --end;
    return Utf16::ToUtf8(std::u16string_view(wide).substr(begin, end - begin));
}

} // namespace rb
