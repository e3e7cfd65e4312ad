/*
 * Converts raw sensor readings to the game's units and checks that, with no sensor to open,
 * polling leaves a reading injected through Input in place.
 */
#include "engine/input/Accelerometer.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(Accelerometer, ConvertsMetresPerSecondSquaredToGWithGravityAsAPull) {
    // Upright and at rest SDL reads 9.80665 up the y axis; the game reads (0, -1, 0).
    Vec3 upright = Accelerometer::ToGameUnits({0, 9.80665f, 0});
    EXPECT_NEAR(upright.x, 0, 1e-6f);
    EXPECT_NEAR(upright.y, -1, 1e-6f);
    // Dividing by 9.80665 and flipping the sign takes -19.6133 to 2 and 4.903325 to -0.5.
    Vec3 shaken = Accelerometer::ToGameUnits({-19.6133f, 0, 4.903325f});
    EXPECT_NEAR(shaken.x, 2, 1e-5f);
    EXPECT_NEAR(shaken.z, -0.5f, 1e-5f);
}

TEST(Accelerometer, WithoutASensorTheInjectedReadingStands) {
    HeadlessRunner runner;
    EXPECT_EQ(Input::Acceleration(), Vec3(0, -1, 0));
    const bool opened = Accelerometer::Open();
    Input::SetAcceleration({0.5f, -0.5f, 0});
    Accelerometer::Poll();
    runner.Step();
    // A real sensor may replace the injected value, so the exact check needs Open to have failed.
    if (!opened) {
        EXPECT_EQ(Input::Acceleration(), Vec3(0.5f, -0.5f, 0));
    }
    Accelerometer::Close();
    EXPECT_FALSE(Accelerometer::IsOpen());
}
