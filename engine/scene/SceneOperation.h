#pragma once

#include "engine/events/Event.h"

#include <string>

namespace rb {

// A scene load or unload in progress. The engine advances it one step per frame; a routine can
// co_await WaitFor(operation).
class SceneOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool HasFailed() const { return failed; }
    const std::string& Error() const { return error; }
    const std::string& SceneName() const { return sceneName; }
    // Raised once when the operation ends, failed or not.
    Event<> Completed;

    // SceneManager only.
    void SetProgress(float value) { progress = value; }
    void Finish() {
        progress = 1;
        done = true;
        Completed.Raise();
    }
    void Fail(std::string message) {
        failed = true;
        error = std::move(message);
        done = true;
        Completed.Raise();
    }
    std::string sceneName;
    int step = 0;

private:
    float progress = 0;
    bool done = false;
    bool failed = false;
    std::string error;
};

} // namespace rb
