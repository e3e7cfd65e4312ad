#pragma once

#include "engine/math/Vec3.h"

namespace rb {

// The device's accelerometer through SDL's sensor API, fed into Input::Acceleration every frame.
// Without a sensor (desktop, tests) Input keeps whatever Input::SetAcceleration last injected.
class Accelerometer {
public:
    // Opens the first accelerometer; false when the device has none. Call after SDL is started.
    static bool Open();
    static bool IsOpen();
    // Reads the sensor into Input (after SDL has pumped its events). Does nothing when not open.
    static void Poll();
    static void Close();

    // SDL reports m/s² with gravity read as a push away from the earth (upright: +9.8 on y); the
    // game reads g with gravity as a pull (upright: (0, -1, 0)).
    static Vec3 ToGameUnits(const Vec3& metresPerSecondSquared);
};

} // namespace rb
