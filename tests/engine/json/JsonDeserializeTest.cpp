/*
 * Parses JSON text and checks both outcomes: a value that keeps its member order and number type,
 * or a refusal whose message tells what was wrong and where. A result carries value and error side
 * by side, so IsOk is asserted before the value is walked. Tables of cases run in a loop, with
 * SCOPED_TRACE naming the text that failed.
 */
#include "engine/json/JsonDeserialize.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace rb;

namespace {

// One row of the number table: the text to parse and the value wanted, an int64_t for text without
// a decimal point and a double for text with one.
struct NumberCase {
    const char* text;
    JsonValue expected; // null when the text must be refused
};

} // namespace

TEST(JsonDeserialize, NumbersAreDoublesOnlyWhenTheirTextHasADecimalPoint) {
    // The rows sit on the edges of int64_t: its largest and smallest values pass, and one step
    // beyond either is refused rather than rounded to a double. An exponent alone doesn't make a
    // double, so 1e3 is refused while 1.5e3 gives 1500.
    const NumberCase cases[] = {
        {"1", int64_t{1}},
        {"0", int64_t{0}},
        {"-0", int64_t{0}},
        {"-3", int64_t{-3}},
        {"1.0", 1.0},
        {"-0.25", -0.25},
        {"1.5e3", 1500.0},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", nullptr},
        {"-9223372036854775809", nullptr},
        {"18446744073709551616", nullptr},
        {"1e3", nullptr},
        {"1E-2", nullptr},
        {"1.5e400", nullptr},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonParseResult result = JsonDeserialize(c.text);
        if (c.expected.IsNull()) {
            EXPECT_FALSE(result.IsOk());
            // A refusal must also leave the value null, so that no half-parsed result can be taken
            // for a good one.
            EXPECT_TRUE(result.value.IsNull());
        } else {
            ASSERT_TRUE(result.IsOk()) << result.error;
            EXPECT_EQ(result.value, c.expected);
        }
    }
}

TEST(JsonDeserialize, AnIntegerWithoutDecimalPointIsRefusedWithItsTextAndPath) {
    const JsonParseResult result = JsonDeserialize(R"({"categories": [{"key": "a"}, {"lock_k": 1e3}]})");
    ASSERT_FALSE(result.IsOk());
    EXPECT_NE(result.error.find("1e3"), std::string::npos) << result.error;
    // Array elements appear in the path by zero-based index, so the second category is
    // /categories/1.
    EXPECT_NE(result.error.find("/categories/1/lock_k"), std::string::npos) << result.error;
}

TEST(JsonDeserialize, ReadsNestedValuesKeepingMemberOrder) {
    const JsonParseResult result = JsonDeserialize(
        R"({"z": [true, false, null], "a": {"s": "caf\u00e9 \"q\""}, "m": [[], {}], "n": 2.5})");
    ASSERT_TRUE(result.IsOk()) << result.error;
    const JsonValue& root = result.value;
    ASSERT_TRUE(root.IsObject());

    const JsonValue::Object& members = root.AsObject();
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0].key, "z");
    EXPECT_EQ(members[1].key, "a");
    EXPECT_EQ(members[3].key, "n");

    EXPECT_EQ(*root.Find("z"), JsonValue(JsonValue::Array{true, false, nullptr}));
    // The raw string hands the parser the six characters of the Unicode escape, which come back as
    // the two UTF-8 bytes C3 A9.
    EXPECT_EQ(root.Find("a")->Find("s")->AsString(), "caf\xC3\xA9 \"q\"");
    EXPECT_EQ(*root.Find("m"), JsonValue(JsonValue::Array{JsonValue::Array{}, JsonValue::Object{}}));
    EXPECT_DOUBLE_EQ(root.Find("n")->AsDouble(), 2.5);
    EXPECT_DOUBLE_EQ(JsonValue(7).AsDouble(), 7.0) << "an integer widens for callers taking any number";
    EXPECT_EQ(root.Find("missing"), nullptr);
    EXPECT_EQ(root.Find("z")->Find("x"), nullptr) << "Find on an array finds nothing";
}

TEST(JsonDeserialize, RefusesMalformedTextWithAMessage) {
    struct Case {
        const char* text;
        const char* fragment; // expected somewhere in the message
    };
    // A comment and a trailing comma are refused like other syntax errors, and a repeated key is
    // refused instead of one value silently winning.
    const Case cases[] = {
        {"", "unexpected end of input"},   {"{", "line 1"},
        {"[1,]", "unexpected ']'"},        {R"({"a": 1,})", "line 1"},
        {"// note\n1", "invalid literal"}, {"1 2", "end of input"},
        {"tru", "invalid literal"},        {"\"\xFF\"", "UTF-8"},
        {"\"a\nb\"", "control character"}, {R"({"a": 1, "b": {"c": 2, "c": 3}})", "duplicate key at /b/c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonParseResult result = JsonDeserialize(c.text);
        EXPECT_FALSE(result.IsOk());
        EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
        // Internal exception names stay out of the text shown to the caller.
        EXPECT_EQ(result.error.find("json.exception"), std::string::npos) << result.error;
    }
}

TEST(JsonDeserialize, LimitsNestingDepth) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit itself still parses; nested(3), for instance, is [[[]]].
    EXPECT_TRUE(JsonDeserialize(nested(kMaxJsonDepth)).IsOk());

    // Far deeper than the limit: refused, and nothing on the stack grows with the depth.
    const JsonParseResult deep = JsonDeserialize(nested(100000));
    ASSERT_FALSE(deep.IsOk());
    EXPECT_NE(deep.error.find("nesting deeper than"), std::string::npos) << deep.error;
}

TEST(JsonValue, DescribesValuesForErrorMessages) {
    EXPECT_EQ(JsonValue().Describe(), "null");
    EXPECT_EQ(JsonValue(true).Describe(), "true");
    EXPECT_EQ(JsonValue(3).Describe(), "the integer 3");
    EXPECT_EQ(JsonValue(0.1).Describe(), "the number 0.1");
    EXPECT_EQ(JsonValue("5").Describe(), "the string \"5\"");
    EXPECT_EQ(JsonValue(JsonValue::Array{}).Describe(), "an array");

    // A long text is cut at a character boundary: 59 ASCII letters, then a two-byte letter.
    const std::string longText = std::string(59, 'a') + "\xC3\xA9" + std::string(20, 'b');
    // The two-byte letter takes bytes 60 and 61; cutting between them would leave broken UTF-8, so
    // it is dropped whole.
    EXPECT_EQ(JsonValue(longText).Describe(), "the string \"" + std::string(59, 'a') + "...\"");
}

TEST(JsonDeserialize, ANumberOutOfRangeIsRefusedWithItsPlace) {
    const JsonParseResult result =
        JsonDeserialize("{\n  \"game_settings\": {\"gift_per_level\": 1.0e400}\n}");
    ASSERT_FALSE(result.IsOk());
    EXPECT_NE(result.error.find("number overflow"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("line 2"), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find("json.exception"), std::string::npos) << result.error;
}
