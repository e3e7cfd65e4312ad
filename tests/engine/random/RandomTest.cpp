/*
 * Checks the bounds of the integer and float ranges and that two LocalRandom objects with equal
 * seeds give equal sequences.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(Random, IntRangeExcludesMaxAndGivesMinWhenEmpty) {
    Random::InitState(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        sawMin |= v == 3;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A max below min counts as empty too, so the result is the min, 7.
    EXPECT_EQ(Random::Range(7, 2), 7);
}

TEST(Random, FloatRangeIsInclusiveAndSeedsRepeat) {
    LocalRandom a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        float v = a.Range(-1.0f, 1.0f);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
        EXPECT_EQ(v, b.Range(-1.0f, 1.0f));
    }
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}
