#pragma once

#include "engine/math/Vec2.h"

#include <functional>

namespace rb {

// Drives the engine loop with no window: fixed 1/60 s frames and injected touches. Resets the
// engine when made and when gone, so each test starts clean.
class HeadlessRunner {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    HeadlessRunner();
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    void Step(int frames = 1);
    // Steps whole frames until at least this much time has passed.
    void StepSeconds(float seconds);
    // Steps until the predicate holds; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);

    // Raw finger events, seen from the next frame on.
    void TouchDown(int finger, Vec2 screen);
    void TouchMove(int finger, Vec2 screen);
    void TouchUp(int finger, Vec2 screen);
    // Down, one frame, up, one frame.
    void Tap(Vec2 screen, int finger = 0);
};

} // namespace rb
