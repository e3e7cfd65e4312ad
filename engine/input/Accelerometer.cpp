/*
 * Keeps one SDL sensor for the whole process: Open finds it, Poll converts its reading and passes
 * it to Input, and Close releases it so that Open can search again.
 */
#include "engine/input/Accelerometer.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"

#include <SDL2/SDL.h>

namespace rb {

namespace {
constexpr float kStandardGravity = 9.80665f;
SDL_Sensor* sensor = nullptr;
} // namespace

bool Accelerometer::Open() {
    if (sensor) return true;
    if (SDL_WasInit(SDL_INIT_SENSOR) == 0 && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        Log::Warning("no sensor support: {}", SDL_GetError());
        return false;
    }
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor = SDL_SensorOpen(i);
        if (sensor) return true;
        // The search goes on, as another accelerometer may still open.
        Log::Warning("cannot open the accelerometer: {}", SDL_GetError());
    }
    return false;
}

bool Accelerometer::IsOpen() { return sensor != nullptr; }

void Accelerometer::Poll() {
    if (!sensor) return;
    float data[3] = {0, 0, 0};
    // A failed read leaves the last acceleration in Input as it was.
    if (SDL_SensorGetData(sensor, data, 3) != 0) return;
    Input::SetAcceleration(ToGameUnits({data[0], data[1], data[2]}));
}

void Accelerometer::Close() {
    if (sensor) SDL_SensorClose(sensor);
    sensor = nullptr;
}

Vec3 Accelerometer::ToGameUnits(const Vec3& metresPerSecondSquared) {
    // Scales to g and flips the sign: (0, 9.80665, 0) becomes (0, -1, 0).
    return metresPerSecondSquared * (-1.0f / kStandardGravity);
}

} // namespace rb
