/*
 * Logs printf-style lines through nested captures and checks text, level and the return to the
 * outer capture when the inner one goes out of scope.
 */
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>
#include <string>

using namespace rb;

TEST(Log, CapturesFormattedLinesAndRestoresTheOuterSink) {
    LogCapture outer;
    {
        LogCapture inner;
        // Long enough to show up a formatter that cuts lines at a small fixed buffer.
        const std::string longText(5000, 'x');
        Log::Warn("%s: %d of %s", "file.json", 3, longText.c_str());
        ASSERT_EQ(inner.Lines().size(), 1u);
        EXPECT_EQ(inner.Lines()[0].text, "file.json: 3 of " + longText);
        EXPECT_EQ(inner.Lines()[0].level, Log::Level::Warn);
    }
    Log::Error("after");
    EXPECT_EQ(outer.Lines().size(), 1u) << "the inner capture saw the first line alone";
    EXPECT_EQ(outer.Count(Log::Level::Error, "after"), 1);
}
