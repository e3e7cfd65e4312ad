/*
 * Turns raw finger events into touches that hold still for a whole frame. The Finger calls only
 * queue events; BeginFrame ages the touches, replays the queue through Apply and then works out
 * the pointer from the result. All of it lives in one static Data that nothing here locks.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace rb {

Input::Data& Input::State() {
    static Data data;
    return data;
}

void Input::SetScreenSize(int width, int height) {
    State().screenWidth = std::max(1, width);
    State().screenHeight = std::max(1, height);
}

void Input::FingerDown(int fingerId, Vec2 position) {
    State().queue.push_back({RawKind::Down, fingerId, position});
}
void Input::FingerMove(int fingerId, Vec2 position) {
    State().queue.push_back({RawKind::Move, fingerId, position});
}
void Input::FingerUp(int fingerId, Vec2 position) {
    State().queue.push_back({RawKind::Up, fingerId, position});
}
void Input::FingerCancel(int fingerId) { State().queue.push_back({RawKind::Cancel, fingerId, {}}); }

// Returns false when the event must wait for the next frame; BeginFrame then stops, so later
// events keep their order behind it. A tap whose down and up arrive together shows Began in one
// frame and Ended in the next.
bool Input::Apply(const RawEvent& event) {
    std::vector<Touch>& touches = State().touches;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const Touch& t) { return t.fingerId == event.fingerId; });
    switch (event.kind) {
    case RawKind::Down:
        if (it != touches.end()) return false; // the same id is still ending: next frame
        touches.push_back({event.fingerId, TouchPhase::Began, event.position, {}});
        return true;
    case RawKind::Move:
        if (it == touches.end()) return true; // a move for no finger is noise
        if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return false;
        // Several moves in one frame add up: x going 10, 13, 18 gives a delta of 8.
        it->deltaPosition += event.position - it->position;
        it->position = event.position;
        // A finger that lands and moves in the same frame stays Began, so its start is not lost.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        return true;
    case RawKind::Up:
    case RawKind::Cancel:
        if (it == touches.end()) return true;
        if (it->phase == TouchPhase::Began) return false; // let Began be seen for a frame first
        if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return true;
        // A cancel carries no position, so the last known one stays.
        if (event.kind == RawKind::Up) {
            it->deltaPosition += event.position - it->position;
            it->position = event.position;
        }
        it->phase = event.kind == RawKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    return true;
}

void Input::BeginFrame() {
    Data& s = State();
    // These have been visible for a frame. They go before the replay so that a waiting Down with
    // the same id can be applied.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Queued events are dropped, and touches still down show as Canceled for this frame and are
    // removed by the next call.
    if (s.suspended) {
        s.queue.clear();
        for (Touch& t : s.touches)
            t.phase = TouchPhase::Canceled;
    }
    size_t applied = 0;
    while (applied < s.queue.size() && Apply(s.queue[applied]))
        ++applied;
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));

    // Saved before the new value is worked out, so the two can be compared for a press or release.
    s.pointerHeldBefore = s.pointerHeld;
    s.pointerHeld = std::any_of(s.touches.begin(), s.touches.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    // The oldest touch leads; with no touches the pointer stays where it last was.
    if (!s.touches.empty()) s.pointerPosition = s.touches.front().position;
}

// Clears the screen size and any queued events as well as the touches.
void Input::Reset() { State() = Data{}; }

} // namespace rb
