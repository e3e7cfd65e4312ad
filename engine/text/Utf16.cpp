/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Going in, each UTF-8 sequence
 * is decoded to a code point and appended as one or two units; going out, the text is walked by
 * code point and each is written as one to four bytes. Malformed input turns into U+FFFD instead
 * of stopping the work, so neither direction reports a failure.
 */
#include "engine/text/Utf16.h"

namespace rb {

namespace {

// c must be at most U+10FFFF and no surrogate; ToUtf8 sees to the latter by replacing lone halves.
// U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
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
}

// Decodes one UTF-8 sequence at `index`; `length` is how many bytes it used (at least 1).
char32_t DecodeUtf8(std::string_view s, std::size_t index, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(index);
    length = 1;
    if (lead < 0x80) return lead;

    std::size_t extra;
    char32_t value;
    char32_t minimum;
    // C0 and C1 could only begin overlong forms, and leads above F4 only values past U+10FFFF, so
    // they are rejected as single bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return Utf16::kReplacement;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        if (index + k >= s.size() || (byte(index + k) & 0xC0) != 0x80) {
            length = k; // resynchronise on the byte that broke the sequence
            return Utf16::kReplacement;
        }
        value = (value << 6) | (byte(index + k) & 0x3F);
    }
    // The whole sequence is consumed even if its value is rejected: E0 80 80 decodes to 0, below
    // the minimum of 0x800, and gives one U+FFFD for three bytes.
    length = extra + 1;
    if (value < minimum || value > 0x10FFFF || Utf16::IsSurrogate(value)) return Utf16::kReplacement;
    return value;
}

} // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string out;
    // No sequence yields more units than it has bytes, so this reserve is enough.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length;
        Append(out, DecodeUtf8(utf8, i, length));
        i += length;
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (CodePoint c : CodePoints(text))
        AppendUtf8(out, c.IsUnpairedSurrogate() ? kReplacement : c.value);
    return out;
}

Utf16::CodePoint Utf16::DecodeAt(std::u16string_view text, std::size_t index) {
    const char16_t unit = text[index];
    if (IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        const char32_t value =
            0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[index + 1]) - 0xDC00);
        return {value, index, 2};
    }
    return {unit, index, 1};
}

void Utf16::Append(std::u16string& text, char32_t codePoint) {
    if (codePoint > 0x10FFFF || IsSurrogate(codePoint)) codePoint = kReplacement;
    if (codePoint < 0x10000) {
        text += static_cast<char16_t>(codePoint);
        return;
    }
    // Leaves 20 bits, split ten and ten: U+1F600 becomes 0xF600, then D83D and DE00.
    codePoint -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    text += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

} // namespace rb
