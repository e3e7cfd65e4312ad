/*
 * Checks that ignoring case covers Cyrillic and Greek letters as well as ASCII, and that trimming
 * removes Unicode spaces from both ends but keeps inner ones.
 */
#include "core/StringExtensions.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(StringExtensions, EqualsIgnoreCase) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"Level_Tap", "level_TAP", true},
        {"Уровень", "уРОВЕНЬ", true},
        {"Ωmega", "ωMEGA", true},
        {"Level", "Level_", false},
        {"", "", true},
        {"a", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(StringExtensions::EqualsIgnoreCase(c.a, c.b), c.equal);
    }
}

TEST(StringExtensions, TrimWhiteSpace) {
    EXPECT_EQ(StringExtensions::TrimWhiteSpace(" \t\r\n a b \r"), "a b");
    // The escape \x83 ends at x because x is no hex digit; a letter from a to f there would be
    // read as part of it.
    EXPECT_EQ(StringExtensions::TrimWhiteSpace("\xE2\x80\x83x\xC2\xA0"), "x"); // em space, no-break space
    EXPECT_EQ(StringExtensions::TrimWhiteSpace(" \n "), "");
    EXPECT_EQ(StringExtensions::TrimWhiteSpace("Ж;"), "Ж;");
}
