#pragma once

namespace rb {

// What one timeline clip does while the play head is inside it. Made when the timeline starts
// playing, dropped when it stops. ProcessFrame must depend on the local time alone, so that
// scrubbing and replaying show the same picture.
class TimelinePlayable {
public:
    virtual ~TimelinePlayable() = default;
    // localTime: seconds since the clip's start, from 0 to its duration.
    virtual void ProcessFrame(float localTime) = 0;
};

} // namespace rb
