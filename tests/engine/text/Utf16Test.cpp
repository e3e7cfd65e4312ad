/*
 * Checks the conversions between UTF-8 and UTF-16 and the walk over code points, on well-formed
 * and on broken text. The length table goes both ways, while the two tables of broken text cover
 * one direction each. Broken input is not an error here: it turns into U+FFFD, and the tests pin
 * how many of those come out.
 */
#include "engine/text/Utf16.h"

#include <gtest/gtest.h>
#include <vector>

namespace rb {
namespace {

struct LengthCase {
    const char* utf8;
    std::size_t units;
    std::size_t codePoints;
};

TEST(Utf16, LengthsCountUnitsAndPairsCountTwice) {
    const LengthCase cases[] = {
        {"abc", 3, 3}, {"Привет", 6, 6}, {"Γειά", 4, 4}, {"中文字", 3, 3},
        {"a😀b", 4, 3}, {"😀🎉", 4, 2},     {"", 0, 0},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::u16string text = Utf16::FromUtf8(c.utf8);
        EXPECT_EQ(text.size(), c.units);
        std::size_t count = 0;
        for (Utf16::CodePoint cp : Utf16::CodePoints(text)) {
            EXPECT_FALSE(cp.IsUnpairedSurrogate());
            ++count;
        }
        EXPECT_EQ(count, c.codePoints);
        EXPECT_EQ(Utf16::ToUtf8(text), c.utf8);
    }
}

TEST(Utf16, CodePointsGiveUnitIndexAndLength) {
    const std::u16string text = Utf16::FromUtf8("a😀中");
    std::vector<Utf16::CodePoint> seen;
    for (Utf16::CodePoint cp : Utf16::CodePoints(text))
        seen.push_back(cp);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].value, U'a');
    EXPECT_EQ(seen[1].value, U'😀');
    // The pair takes units 1 and 2, so the next character starts at unit 3; an index that counted
    // code points would say 2 there.
    EXPECT_EQ(seen[1].index, 1u);
    EXPECT_EQ(seen[1].length, 2u);
    EXPECT_EQ(seen[2].value, U'中');
    EXPECT_EQ(seen[2].index, 3u);
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementOnTheWayOut) {
    struct Case {
        std::u16string text;
        const char* utf8;
    };
    // The literals are split because a hex escape takes every hex digit that follows it, so
    // \xDE00b would be read as one longer number.
    const Case cases[] = {
        {u"a\xD83D", "a\uFFFD"}, // text cut after a high surrogate
        {u"\xDE00"
         u"b",
         "\uFFFD"
         "b"},                             // lone low surrogate
        {u"\xDE00\xD83D", "\uFFFD\uFFFD"}, // the halves in the wrong order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf16::ToUtf8(c.text), c.utf8);
        bool sawUnpaired = false;
        for (Utf16::CodePoint cp : Utf16::CodePoints(c.text)) {
            // No text here holds a high unit followed by a low one, so each surrogate has to come
            // back alone, with length 1.
            EXPECT_EQ(cp.length, 1u);
            sawUnpaired |= cp.IsUnpairedSurrogate();
        }
        EXPECT_TRUE(sawUnpaired);
    }
}

TEST(Utf16, MalformedUtf8BecomesReplacement) {
    struct Case {
        const char* utf8;
        std::u16string text;
    };
    // The number of replacements matters: C0 AF gives two, while the three bytes ED A0 80, which
    // spell U+D800, give one.
    const Case cases[] = {
        {"\x80", u"\uFFFD"},             // stray continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},   // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD"},     // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // past U+10FFFF
        {"a\xE2\x82"
         "b",
         u"a\uFFFD"
         "b"},                   // cut sequence, resumes on the next character
        {"\xE2\x82", u"\uFFFD"}, // cut at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.utf8)));
        EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.text);
    }
}

TEST(Utf16, AppendEncodesPairsAndRejectsNonCodePoints) {
    std::u16string text;
    Utf16::Append(text, U'😀');
    EXPECT_EQ(text, u"\xD83D\xDE00");
    // A lone surrogate and the first number past U+10FFFF each append one U+FFFD and leave the
    // pair before them alone.
    Utf16::Append(text, 0xD800);
    Utf16::Append(text, 0x110000);
    EXPECT_EQ(text, u"\xD83D\xDE00\uFFFD\uFFFD");
}

} // namespace
} // namespace rb
