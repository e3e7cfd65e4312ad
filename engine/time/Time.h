#pragma once

#include <cstdint>

namespace rb {

// Frame clock. The engine loop advances it; everything else reads it.
class Time {
public:
    // 50 physics steps a second. Per-step work (rope passes, impulses, stay timers) runs at this
    // rate whatever the frame rate; with 1/60 s frames a frame runs one step, or none every sixth.
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    static float DeltaTime() { return deltaTime; }
    static float TimeSinceStart() { return static_cast<float>(time); }
    // The same in double precision, for timers that must not drift over long runs.
    static double TimeSinceStartPrecise() { return time; }
    static int64_t FrameCount() { return frameCount; }
    // Length of one physics step in seconds: kDefaultFixedDeltaTime unless set.
    static float FixedDeltaTime() { return fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime = seconds; }
    // The frame rate the window loop aims for; -1 leaves it to the display.
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    // Blocks the calling thread.
    static void Sleep(int milliseconds);

    // Engine loop only.
    static void BeginFrame(float dt);
    static void Reset();

private:
    static inline float deltaTime = 0;
    static inline double time = 0;
    static inline int64_t frameCount = 0;
    static inline float fixedDeltaTime = kDefaultFixedDeltaTime;
    static inline int targetFrameRate = -1;
};

} // namespace rb
