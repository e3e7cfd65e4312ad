/*
 * Steps the shared engine in equal frames and passes touches to its input. The engine is
 * process-wide, so runners must not overlap: making or destroying a second one resets the state
 * under the first.
 */
#include "engine/core/HeadlessRunner.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace rb {

HeadlessRunner::HeadlessRunner() { Engine::Reset(); }
HeadlessRunner::~HeadlessRunner() { Engine::Reset(); }

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Engine::Instance().Frame(kFrameTime);
}

void HeadlessRunner::StepSeconds(float seconds) {
    // Rounds up without adding a frame to exact multiples: 0.5 s gives 30 frames, 0.51 s (30.6)
    // gives 31.
    int frames = static_cast<int>(seconds / kFrameTime + 0.999f);
    Step(frames < 1 ? 1 : frames);
}

bool HeadlessRunner::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    // Covers the last frame stepped, which the loop has not tested.
    return done();
}

void HeadlessRunner::TouchDown(int finger, Vec2 screen) { Input::FingerDown(finger, screen); }
void HeadlessRunner::TouchMove(int finger, Vec2 screen) { Input::FingerMove(finger, screen); }
void HeadlessRunner::TouchUp(int finger, Vec2 screen) { Input::FingerUp(finger, screen); }

void HeadlessRunner::Tap(Vec2 screen, int finger) {
    TouchDown(finger, screen);
    Step();
    TouchUp(finger, screen);
    Step();
}

} // namespace rb
