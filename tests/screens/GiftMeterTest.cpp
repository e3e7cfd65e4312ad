#include "screens/GiftMeter.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

TEST(GiftMeter, FillsOneGiftEveryGiftPerLevelWinsAndMovesThePictureOnAfterEach) {
    struct Case {
        int n, g;
        int startPercent, endPercent;
        bool ready;
        int picture;
    };
    const Case cases[] = {
        {2, 9, 0, 11, false, 0},   // the first win ever
        {9, 9, 78, 89, false, 0},  //
        {10, 9, 89, 100, true, 0}, // the ninth win completes the gift
        {11, 9, 0, 11, false, 1},  // a fresh meter with the next picture
        {19, 9, 89, 100, true, 1}, //
        {73, 9, 89, 100, true, 7}, // the eighth gift
        {74, 9, 0, 11, false, 0},  // eight gifts later the pictures start again
        {2, 3, 0, 33, false, 0},   //
        {4, 3, 67, 100, true, 0},  //
        {2, 1, 0, 100, true, 0},   // every win is a gift
        {3, 1, 0, 100, true, 1},   //
        {2, 0, 0, 11, false, 0},   // no gifts per level: the default 9
        {2, -4, 0, 11, false, 0},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "n " << c.n << " g " << c.g);
        const GiftMeter meter = GiftMeter::For(c.n, c.g);
        EXPECT_EQ(GiftMeter::Percent(meter._start_progress), c.startPercent);
        EXPECT_EQ(GiftMeter::Percent(meter._end_progress), c.endPercent);
        EXPECT_EQ(meter._isGiftReady, c.ready);
        EXPECT_EQ(meter.picture, c.picture);
    }
}

TEST(GiftMeter, StoredNumbersOutsideTheRoadStillNameAPicture) {
    for (const int n : {1, 0, -7, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(n);
        const GiftMeter meter = GiftMeter::For(n, 9);
        EXPECT_GE(meter.picture, 0);
        EXPECT_LT(meter.picture, GiftMeter::kPictureCount);
    }
}

TEST(GiftMeter, PercentagesRoundHalvesToTheEvenNumber) {
    EXPECT_EQ(GiftMeter::Percent(1.f / 8), 12);
    EXPECT_EQ(GiftMeter::Percent(3.f / 8), 38);
    EXPECT_EQ(GiftMeter::Percent(2.f / 3), 67);
    EXPECT_EQ(GiftMeter::Percent(1), 100);
}

} // namespace
