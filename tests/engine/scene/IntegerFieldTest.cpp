/*
 * Checks that integer fields read from JSON accept values up to the edges of their C++ type and
 * refuse those beyond.
 */
#include "engine/data/DataNode.h"
#include "engine/scene/FieldCodec.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace rb;

namespace {

// Text that fails to parse is recorded as a test failure, so a false result is meant for the field
// read alone. The error is the first one reported, or empty if there was none.
template <class T> bool ReadInteger(const char* json, T& out, std::string& error) {
    DataDocument doc;
    std::string parseError;
    EXPECT_TRUE(doc.Parse(json, parseError)) << parseError;
    LoadContext ctx("test.json");
    const bool ok = FieldCodec<T>::Read(doc.Root(), out, ctx);
    error = ctx.HasErrors() ? ctx.Errors().front() : "";
    return ok;
}

TEST(IntegerFieldTest, NegativeValuesFitSignedFieldsAndOutOfRangeOnesAreRefused) {
    std::string error;
    int i = 0;
    EXPECT_TRUE(ReadInteger("-1", i, error)) << error;
    EXPECT_EQ(i, -1);
    EXPECT_TRUE(ReadInteger("-2147483648", i, error)) << error;
    EXPECT_EQ(i, INT32_MIN);
    // One above the largest 32-bit signed value, 2147483647.
    EXPECT_FALSE(ReadInteger("2147483648", i, error));
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    uint8_t small = 0;
    // An unsigned byte holds 0 to 255, so -1 and 256 lie just outside either end.
    EXPECT_FALSE(ReadInteger("-1", small, error));
    EXPECT_FALSE(ReadInteger("256", small, error));
    EXPECT_TRUE(ReadInteger("255", small, error));
    EXPECT_EQ(small, 255);
}

} // namespace
