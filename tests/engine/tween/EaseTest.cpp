/*
 * Checks the easing curves at their ends and at known shares, then the value functions built on
 * them, then the lookup between curves and names. The end and name tests run over the whole
 * enumeration, while the table gives chosen points, among them shares where a curve leaves the
 * range from 0 to 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace rb;

namespace {

// Every enumerator, so a curve added without a name shows up in the round trip.
std::vector<Ease> AllEases() {
    // Needs the enumerators to run from 0 without gaps and CocosBackEaseOut to be the last; a
    // curve added after it calls for a new loop bound.
    std::vector<Ease> all;
    for (int i = 0; i <= static_cast<int>(Ease::CocosBackEaseOut); ++i)
        all.push_back(static_cast<Ease>(i));
    return all;
}

} // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(EaseName(ease));
        EXPECT_NEAR(EaseProgress(ease, 0), 0, 1e-6f);
        EXPECT_NEAR(EaseProgress(ease, 1), 1, 1e-6f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, progress;
    };
    // InOutQuad plays InQuad at half size up to 0.5, so at 0.25 it gives 0.5 * 0.5 / 2 = 0.125.
    // CocosEaseOut gives 0.0992126 where OutQuad gives 0.75, so curves with similar names cannot
    // stand in for each other.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        // Back curves undershoot and overshoot by the 1.70158 constant.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::CocosEaseIn, 0.5f, 0.25f},
        {Ease::CocosEaseOut, 0.5f, 0.0992126f},
        {Ease::CocosBackEaseIn, 0.3f, -0.0801995f},
        {Ease::CocosBackEaseOut, 0.8f, 1.0464506f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << EaseName(c.ease) << " at " << c.t);
        EXPECT_NEAR(EaseProgress(c.ease, c.t), c.progress, 1e-5f);
    }
}

TEST(Ease, EvaluateOvershootsWhileTheClampedFormStaysBetweenTheEnds) {
    // The progress scales the distance: 10 + 10 * 1.0464506 = 20.464506, and 10 - 10 * 0.0801995 =
    // 9.198005.
    EXPECT_NEAR(Evaluate(Ease::CocosBackEaseOut, 10, 20, 0.8f), 20.464506f, 1e-4f);
    EXPECT_NEAR(Evaluate(Ease::CocosBackEaseIn, 10, 20, 0.3f), 9.198005f, 1e-4f);
    EXPECT_FLOAT_EQ(EvaluateClamped(Ease::CocosBackEaseOut, 10, 20, 0.8f), 20);
    EXPECT_FLOAT_EQ(EvaluateClamped(Ease::CocosBackEaseIn, 10, 20, 0.3f), 10);
    EXPECT_FLOAT_EQ(EvaluateClamped(Ease::InQuad, 10, 20, 0.5f), 12.5f);
    // A share outside [0, 1] is held at the nearer end.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 10, 20, 1.5f), 20);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 10, 20, -1), 10);
}

TEST(Ease, NamesRoundTripAndMatchIgnoringCase) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(EaseName(ease));
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    EXPECT_EQ(EaseFromName("cocosBackEaseOut"), Ease::CocosBackEaseOut);
    EXPECT_EQ(EaseFromName("outback"), Ease::OutBack);
    // Only the case may differ; an added prefix or a trailing letter makes it no match.
    EXPECT_EQ(EaseFromName("easeOutBack"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
    EXPECT_EQ(EaseFromName("OutBackX"), std::nullopt);
}
