/*
 * Exercises look rotations and blending of quaternions, HSV colours, float and angle comparison,
 * reflection and random points. Where it can, it checks a property such as unit length,
 * perpendicular axes or a round trip, and elsewhere worked numbers. The random test uses a fixed
 * seed, so its statistical bounds don't pass or fail by chance from run to run.
 */
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "engine/random/Random.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace rb;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(QuatLookRotation, PointsForwardWithUpAsNearAsItCanBe) {
    const Vec3 forwards[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-3, 0.5f, 0.1f}};
    for (const Vec3& f : forwards) {
        SCOPED_TRACE(testing::Message() << f.x << "," << f.y << "," << f.z);
        // The factor 5 gives a direction that isn't of unit length, which must not affect the
        // rotation.
        Quat q = Quat::LookRotation(f * 5);
        ExpectNear(q * Vec3::Forward(), f.Normalized());
        // Up stays in the plane of forward and world up, on world up's side.
        Vec3 up = q * Vec3::Up();
        EXPECT_NEAR(Vec3::Dot(up, f.Normalized()), 0, 1e-4f);
        EXPECT_GT(up.y, 0);
        // Cross(up, f) is the sideways axis; with no part of up along it, the rotation has no
        // roll.
        EXPECT_NEAR(Vec3::Dot(up, Vec3::Cross(Vec3::Up(), f).Normalized()), 0, 1e-4f);
    }
    ExpectNear(Quat::LookRotation({0, 0, 1}) * Vec3{1, 2, 3}, {1, 2, 3});
    ExpectNear(Quat::LookRotation({0, 0, 1}, {1, 0, 0}) * Vec3::Up(), {1, 0, 0});
}

TEST(QuatLookRotation, DegenerateDirectionsStillGiveARotation) {
    // A zero vector has no direction to face, so the identity comes back.
    EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
    // Forward along up: no up can be kept, forward still holds.
    ExpectNear(Quat::LookRotation({0, 3, 0}) * Vec3::Forward(), {0, 1, 0});
    ExpectNear(Quat::LookRotation({0, -1, 0}) * Vec3::Forward(), {0, -1, 0});
}

TEST(QuatNlerp, BlendsTheShortWayAndClamps) {
    Quat a = Quat::Euler(0, 0, 10), b = Quat::Euler(0, 0, 50);
    EXPECT_NEAR(Quat::Nlerp(a, b, 0.5f).EulerAngles().z, 30, 1e-3f);
    // A factor past 1 or below 0 stops at the end, so 2 gives b and -1 gives a.
    EXPECT_LT(Quat::Angle(Quat::Nlerp(a, b, 2), b), 1e-3f);
    EXPECT_LT(Quat::Angle(Quat::Nlerp(a, b, -1), a), 1e-3f);
    // The same rotation written with the opposite sign must not send the blend the long way.
    Quat negated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(Quat::Nlerp(a, negated, 0.5f).EulerAngles().z, 30, 1e-3f);
    // One percent of the way, as a per-frame step.
    EXPECT_NEAR(Quat::Angle(Quat::Nlerp(a, b, 0.01f), a), 0.4f, 0.01f);
}

TEST(ColorHsv, RoundTripsThroughFromHsv) {
    const Color colours[] = {{1, 0, 0}, {0, 1, 0},          {0, 0, 1},
                             {1, 1, 0}, {0.2f, 0.4f, 0.6f}, {0.9f, 0.1f, 0.5f}};
    for (const Color& c : colours) {
        float h, s, v;
        Color::ToHSV(c, h, s, v);
        EXPECT_GE(h, 0);
        EXPECT_LT(h, 1);
        Color back = Color::FromHSV(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
    }
    float h, s, v;
    Color::ToHSV({0.5f, 0.5f, 0.5f, 0.3f}, h, s, v);
    // Grey has equal channels, so its hue is undefined and is given as 0.
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_FLOAT_EQ(v, 0.5f);
    Color::ToHSV({0, 0, 0}, h, s, v);
    EXPECT_EQ(s, 0);
    Color::ToHSV({0, 0, 1}, h, s, v);
    // Blue sits at 240 of 360 degrees, which is 2/3.
    EXPECT_NEAR(h, 2.0f / 3.0f, 1e-6f);
}

TEST(Scalar, ApproximatelyIsRelativeAndAlmostExactAtZero) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.0001f));
    // A gap of 0.5 is large by itself but just 5e-7 of 1e6, while the relative gap of 1e-4 one
    // line up is refused.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Approximately(0, 1e-7f));
    EXPECT_FALSE(Approximately(0, 1e-5f));
}

TEST(Scalar, DeltaAngleIsTheShortestTurn) {
    struct Case {
        float from, to, delta;
    } cases[] = {{10, 30, 20}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {720, 45, 45}, {-170, 170, -20}};
    // The raw difference is wrapped into half a turn either way: 10 - 350 = -340 becomes 20, and
    // 170 + 170 = 340 becomes -20. A half turn from 0 to 180 stays positive.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_NEAR(DeltaAngle(c.from, c.to), c.delta, 1e-4f);
    }
}

TEST(Reflect, MirrorsAboutTheNormal) {
    // Reflection is v - 2 (v . n) n: the dot product is -1, so (1, -1) + 2 (0, 1) = (1, 1).
    EXPECT_EQ(Vec2::Reflect({1, -1}, {0, 1}), Vec2(1, 1));
    EXPECT_EQ(Vec3::Reflect({1, -2, 3}, {0, 1, 0}), Vec3(1, 2, 3));
    EXPECT_EQ(Vec3::Reflect({0, 0, 5}, {0, 1, 0}), Vec3(0, 0, 5));
}

TEST(RandomUnitShapes, PointsLieOnOrInsideTheUnitShape) {
    LocalRandom random(7);
    float sumX = 0;
    int nearCentre = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_NEAR(random.OnUnitCircle().Length(), 1, 1e-5f);
        EXPECT_NEAR(random.OnUnitSphere().Length(), 1, 1e-5f);
        Vec2 inCircle = random.InsideUnitCircle();
        EXPECT_LE(inCircle.Length(), 1 + 1e-6f);
        EXPECT_LE(random.InsideUnitSphere().Length(), 1 + 1e-6f);
        sumX += inCircle.x;
        // The comparison adds 1 or 0. A radius drawn evenly would put half the points within 0.5;
        // an even spread over the area puts 0.5 squared, a quarter, there.
        nearCentre += inCircle.Length() < 0.5f;
    }
    // Even over the area: a quarter of the disc lies within radius 0.5.
    EXPECT_NEAR(nearCentre / 2000.0f, 0.25f, 0.04f);
    // Centred: the mean of 2000 draws is well within 0.1 of 0.
    EXPECT_NEAR(sumX / 2000, 0, 0.1f);
    Random::InitState(3);
    Vec2 first = Random::InsideUnitCircle();
    Random::InitState(3);
    EXPECT_EQ(Random::InsideUnitCircle(), first);
}
