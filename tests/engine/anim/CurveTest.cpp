/*
 * Passes JSON text through the Curve field codec and checks either the values sampled from the
 * curve or the error reported. ReadCurve does the parsing for each test and hands back the codec's
 * result with the first error it recorded.
 */
#include "engine/anim/Curve.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace rb;

namespace {

// The fixed file, object and field give messages the prefix that the bad-key cases look for. On
// success error is emptied, so no message is left over from an earlier call.
bool ReadCurve(const char* json, Curve& out, std::string& error) {
    DataDocument doc;
    std::string parseError;
    EXPECT_TRUE(doc.Parse(json, parseError)) << parseError;
    LoadContext ctx("level.json");
    ctx.objectPath = "/Bullet";
    ctx.field = "CurveMovement.t";
    const bool ok = FieldCodec<Curve>::Read(doc.Root(), out, ctx);
    error = ctx.HasErrors() ? ctx.Errors().front() : "";
    return ok;
}

} // namespace

TEST(Curve, PlainKeysAreJoinedByStraightLinesAndHeldOutside) {
    Curve c;
    std::string error;
    ASSERT_TRUE(ReadCurve("[[0, 0], [1, 2], [3, 0]]", c, error)) << error;
    // At 0.5 the line from 0 to 2 is half done, giving 1; at 2 the line from (1, 2) to (3, 0)
    // gives 1 again. Times -1 and 9 lie outside the keys and take the nearest key's value.
    const float expected[][2] = {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {2, 1}, {3, 0}, {9, 0}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e[0]);
        EXPECT_NEAR(c.Evaluate(e[0]), e[1], 1e-5f);
    }
    EXPECT_FLOAT_EQ(c.EndTime(), 3);
}

TEST(Curve, SmoothConstantAndExplicitSlopes) {
    Curve smooth, steps, sloped;
    std::string error;
    ASSERT_TRUE(ReadCurve(R"({"interpolation": "smooth", "keys": [[0, 0], [1, 1]]})", smooth, error))
        << error;
    // Two smooth keys are an ease-in-out: smoothstep.
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f})
        EXPECT_NEAR(smooth.Evaluate(t), t * t * (3 - 2 * t), 1e-5f);
    ASSERT_TRUE(ReadCurve(R"({"interpolation": "constant", "keys": [[0, 5], [1, 7]]})", steps, error))
        << error;
    // A constant segment keeps its left key's value right up to the next key, whose own value
    // counts from exactly its time.
    EXPECT_EQ(steps.Evaluate(0.99f), 5);
    EXPECT_EQ(steps.Evaluate(1), 7);
    // A slope of 2 at the start and 0 at the end overshoots nothing but leaves fast.
    ASSERT_TRUE(ReadCurve("[[0, 0, 0, 2], [1, 1, 0, 0]]", sloped, error)) << error;
    // With a leaving slope of 2 and an arriving slope of 0 the cubic reduces to 2t - t*t: 0.02 -
    // 0.0001 = 0.0199 here, and 1 - 0.25 = 0.75 below.
    EXPECT_NEAR(sloped.Evaluate(0.01f), 0.0199f, 1e-3f);
    EXPECT_NEAR(sloped.Evaluate(0.5f), 0.75f, 1e-5f);
}

TEST(Curve, NullIsNoCurveAndBadKeysNameTheField) {
    // Starts as a filled curve, so the test shows that null clears the old keys instead of leaving
    // them.
    Curve c = Curve::Linear(0, 0, 1, 1);
    std::string error;
    ASSERT_TRUE(ReadCurve("null", c, error));
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(c.Evaluate(0.5f), 0);

    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {"[]", "expected an array of keys"},
        {"[[0, 0], [0, 1]]", "keys[1]: key times must increase"},
        {"[[0, 0], [1]]", "keys[1]: expected [time, value]"},
        {R"([[0, "a"]])", "keys[0]: expected a number, found the string \"a\""},
        {R"({"interpolation": "bouncy", "keys": [[0, 0]]})",
         "interpolation: expected linear, smooth or constant"},
        {R"({"keys": [[0, 0]], "loop": true})", "unknown key \"loop\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        EXPECT_FALSE(ReadCurve(k.json, c, error));
        EXPECT_NE(error.find("level.json: /Bullet: CurveMovement.t: "), std::string::npos) << error;
        EXPECT_NE(error.find(k.message), std::string::npos) << error;
    }
}
