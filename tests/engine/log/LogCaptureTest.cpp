/*
 * Nests two captures to check that a log line reaches the innermost one and that leaving its scope
 * hands the sink back to the outer one.
 */
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(LogCapture, CollectsLinesAndRestoresTheOuterSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("{}: {}", "file.json", 3);
        ASSERT_EQ(inner.Lines().size(), 1u);
        EXPECT_EQ(inner.Lines()[0].text, "file.json: 3");
        EXPECT_EQ(inner.Count(LogLevel::Warning, "file.json"), 1);
        // Without a text to look for, Count goes by the level alone.
        EXPECT_EQ(inner.Count(LogLevel::Error), 0);
    }
    Log::Error("after");
    EXPECT_EQ(outer.Lines().size(), 1u) << "the inner capture saw the first line alone";
    EXPECT_EQ(outer.Count(LogLevel::Error, "after"), 1);
}
