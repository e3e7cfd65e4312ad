#pragma once

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

#include <string>
#include <vector>

namespace rb::testing {

constexpr float kFrame = 1.0f / 60.0f;

inline void Step(Tweens& tweens, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i)
        tweens.Update(dt);
}

// Collects log lines while alive, so a test can check what was reported.
class LogCapture {
  public:
    LogCapture() {
        previous = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::SetSink(std::move(previous)); }

    std::vector<std::string> lines;

  private:
    Log::Sink previous;
};

} // namespace rb::testing
