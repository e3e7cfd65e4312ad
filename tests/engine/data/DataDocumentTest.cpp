/*
 * Parses JSON text into a DataDocument and checks the nodes read from it, or the message given
 * when the text is refused. Good input is checked for member order, number kinds, lookups that
 * find nothing and the wording of Describe. Bad input must give an error that says what is wrong,
 * and excessive nesting must be refused in the same way.
 */
#include "engine/data/DataNode.h"

#include <gtest/gtest.h>
#include <string>

using namespace rb;

namespace {

TEST(DataDocumentTest, EveryLibraryErrorComesBackAsTheReadersOwnMessage) {
    struct Case {
        const char* text;
        const char* fragment; // expected somewhere in the message
    };
    // 1e400 and 1e999 are beyond the largest double, about 1.8e308. In the last case the repeated
    // c sits inside b, so the message has to give its path as /b/c.
    const Case cases[] = {
        {"1e400", "number overflow"},
        {"{\"objects\": [{\"position\": [0, -1e400, 0]}]}", "line 1, column"},
        {"{\n  \"a\":\n  1e999\n}", "at line 3"},
        {"{", "line 1"},
        {"[1,]", "unexpected ']'"},
        {"\"\xFF\"", "UTF-8"},
        {"", "unexpected end of input"},
        {"{\"a\": 1, \"b\": {\"c\": 2, \"c\": 3}}", "duplicate key \"c\" at /b/c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DataDocument doc;
        std::string error;
        EXPECT_FALSE(doc.Parse(c.text, error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        // The parsing library's own exception tag must not show through in the message.
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
        // After a failed parse the root is null, not a partly built tree.
        EXPECT_TRUE(doc.Root().IsNull());
    }
}

TEST(DataDocumentTest, ReadsValuesKeepingMemberOrderAndFindsKeysInBigObjects) {
    // The value of big is the largest unsigned 64-bit number. It still counts as an integer and
    // Describe prints it in full, but AsInt stops at INT64_MAX.
    std::string text =
        "{\"z\": [true, null, -3, 2.5, \"caf\\u00e9 \\\"q\\\"\"], \"big\": 18446744073709551615";
    for (int i = 0; i < 5000; ++i)
        text += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
    text += "}";
    DataDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(text, error)) << error;
    const DataNode root = doc.Root();
    // z, big and the 5000 k members make 5002, which puts k4999 at index 5001.
    ASSERT_EQ(root.Size(), 5002u);
    const std::vector<std::string> names = root.MemberNames();
    EXPECT_EQ(names[0], "z");
    EXPECT_EQ(names[1], "big");
    EXPECT_EQ(names[5001], "k4999");
    for (int i : {0, 17, 2500, 4999})
        EXPECT_EQ(root.Member("k" + std::to_string(i)).AsInt(), i);
    // A lookup that finds nothing returns a node marked missing. That also holds for asking an
    // array for a member and for an index past its end, and it differs from a null that was
    // written in the text.
    EXPECT_TRUE(root.Member("k5000").IsMissing());
    EXPECT_TRUE(root.Member("z").Member("x").IsMissing()) << "an array has no members";

    const DataNode z = root.Member("z");
    EXPECT_TRUE(z[0].AsBool());
    EXPECT_TRUE(z[1].IsNull());
    EXPECT_TRUE(z[2].IsInteger());
    EXPECT_EQ(z[2].AsInt(), -3);
    EXPECT_FALSE(z[3].IsInteger());
    EXPECT_DOUBLE_EQ(z[3].AsDouble(), 2.5);
    EXPECT_EQ(z[4].AsString(), "caf\xC3\xA9 \"q\"");
    EXPECT_TRUE(z[5].IsMissing());
    EXPECT_TRUE(root.Member("big").IsInteger());
    EXPECT_EQ(root.Member("big").AsInt(), INT64_MAX) << "saturates";

    EXPECT_EQ(z.Describe(), "an array of 5 items");
    EXPECT_EQ(z[2].Describe(), "the number -3");
    EXPECT_EQ(z[3].Describe(), "the number 2.5");
    EXPECT_EQ(z[4].Describe(), "the string \"caf\xC3\xA9 \\\"q\\\"\"");
    EXPECT_EQ(root.Member("big").Describe(), "the number 18446744073709551615");
}

TEST(DataDocumentTest, RefusesNestingBeyondItsLimitWithoutDeepRecursion) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    DataDocument doc;
    std::string error;
    EXPECT_TRUE(doc.Parse(nested(200), error)) << error;
    // One recursive call per level could exhaust the stack at this depth, so the parser has to
    // give up with an error first.
    EXPECT_FALSE(doc.Parse(nested(100000), error));
    EXPECT_NE(error.find("nesting deeper than"), std::string::npos) << error;
}

} // namespace
