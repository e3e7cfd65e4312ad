#include "core/CategoryMap.h"

#include <gtest/gtest.h>

using namespace rb;

using Entries = std::vector<CategoryMap::Entry>;

TEST(CategoryMap, Grammar) {
    struct Case {
        const char* text;
        char separator;
        Entries expected;
    };
    const Case cases[] = {
        // A blank line closes the category; the scene after it belongs to none.
        {"#c\na\n\nb", '\n', {{"c", {"a"}}}},
        {"  # cat_tap;;\n a;\r\n\tb\r\n", '\n', {{"cat_tap", {"a", "b"}}}},
        // White space goes first, so a space before a ";" stays.
        {"#c ;\nx ;", '\n', {{"c ", {"x "}}}},
        // The name is what follows the last "#".
        {"x # y #name\nlevel", '\n', {{"name", {"level"}}}},
        // A repeated name replaces the earlier block where it stood.
        {"#a\n1\n#b\n2\n#a\n3", '\n', {{"a", {"3"}}, {"b", {"2"}}}},
        {"junk\n\n#a\nx", '\n', {{"a", {"x"}}}},
        // A "#" line closes the open category and opens the next.
        {"#a\n#b\nx", '\n', {{"a", {}}, {"b", {"x"}}}},
        {"#A\n1\n#a\n2", '\n', {{"A", {"1"}}, {"a", {"2"}}}},
        {"#a;x;y;;#b;z;", ';', {{"a", {"x", "y"}}, {"b", {"z"}}}},
        // Unicode white space trims too (no-break space, ideographic space).
        {"#\xC2\xA0"
         "a\xE3\x80\x80\n\xC2\xA0x",
         '\n',
         {{"a", {"x"}}}},
        // A line of only ";" is not blank: it names the empty scene.
        {"#c\na\n;\nb", '\n', {{"c", {"a", "", "b"}}}},
        {"", '\n', {}},
        {"a\nb", '\n', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CategoryMap::Parse(c.text, c.separator).Entries(), c.expected);
    }
}

TEST(CategoryMap, FindComparesExactly) {
    CategoryMap map = CategoryMap::Parse("#Tap\nx", '\n');
    ASSERT_NE(map.Find("Tap"), nullptr);
    EXPECT_EQ(*map.Find("Tap"), std::vector<std::string>{"x"});
    EXPECT_EQ(map.Find("tap"), nullptr);
}
