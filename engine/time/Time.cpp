/*
 * Advances and resets the shared frame clock, and sleeps the calling thread for positive
 * durations.
 */
#include "engine/time/Time.h"

#include <chrono>
#include <thread>

namespace rb {

void Time::Sleep(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Time::BeginFrame(float dt) {
    deltaTime = dt;
    time += dt;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = 0;
    time = 0;
    frameCount = 0;
    // Values set through the setters are dropped too, not only the clock.
    fixedDeltaTime = kDefaultFixedDeltaTime;
    targetFrameRate = -1;
}

} // namespace rb
