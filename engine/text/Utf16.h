#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rb {

// Texts are UTF-16: lengths and indices count 16-bit units. These helpers convert at the edges
// (files and logs are UTF-8) and walk code points. A text cut at a unit boundary may end in half a
// surrogate pair; every helper accepts that.
class Utf16 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // One code point of a text: its first unit and how many units it spans (1 or 2).
    // An unpaired surrogate is one code point of length 1 whose value is the surrogate unit itself.
    struct CodePoint {
        char32_t value = 0;
        std::size_t index = 0;
        std::size_t length = 1;

        constexpr bool IsUnpairedSurrogate() const { return Utf16::IsSurrogate(value); }
    };

    // Forward range over the code points of a text, for range-for.
    class CodePointRange {
    public:
        class Iterator {
        public:
            CodePoint operator*() const { return DecodeAt(text, index); }
            Iterator& operator++() {
                index += DecodeAt(text, index).length;
                return *this;
            }
            bool operator==(const Iterator& o) const { return index == o.index; }

        private:
            friend class CodePointRange;
            Iterator(std::u16string_view text, std::size_t index) : text(text), index(index) {}
            std::u16string_view text;
            std::size_t index;
        };

        explicit CodePointRange(std::u16string_view text) : text(text) {}
        Iterator begin() const { return {text, 0}; }
        Iterator end() const { return {text, text.size()}; }

    private:
        std::u16string_view text;
    };

    static constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
    static constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
    static constexpr bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

    // Malformed UTF-8 (stray continuation bytes, overlong forms, encoded surrogates, values past
    // U+10FFFF, a cut sequence) becomes U+FFFD, one per rejected byte run.
    static std::u16string FromUtf8(std::string_view utf8);
    // Unpaired surrogates become U+FFFD.
    static std::string ToUtf8(std::u16string_view text);
    // The code point starting at unit `index` (index < text.size()). On a low surrogate that follows
    // its high half this is the lone low unit: callers walk from the start, or use CodePoints.
    static CodePoint DecodeAt(std::u16string_view text, std::size_t index);
    static CodePointRange CodePoints(std::u16string_view text) { return CodePointRange(text); }
    // Appends one code point as one or two units; values that are not code points append U+FFFD.
    static void Append(std::u16string& text, char32_t codePoint);
};

} // namespace rb
