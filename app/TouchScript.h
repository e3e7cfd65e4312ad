#pragma once

#include "engine/input/Touch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rb {

// Touches to replay, read from a JSON list of {"frame", "finger", "phase", "x", "y"} in frame order,
// each finger's touch going began, then moved any number of times, then ended or canceled.
class TouchScript {
public:
    // A touches file longer than this is refused.
    static constexpr std::uintmax_t kMaxFileBytes = 8 << 20;

    struct Event {
        int frame = 0;
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
    };

    // False with a message naming the file, the line and the entry.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& source, const std::string& text, std::string& error);
    // Hands this frame's events to Input.
    void Feed(int frame) const;
    const std::vector<Event>& Events() const { return events; }

private:
    std::vector<Event> events;
};

} // namespace rb
