#pragma once

namespace rb {

// Device-wide requests the game makes. They are only recorded here: the loop that owns the window reads
// them back and honours what the desktop can. (The frame rate request lives in Time.)
class Device {
public:
    // Keeps the display from dimming or locking while true.
    static void SetKeepScreenAwake(bool keepAwake);
    static bool IsKeepingScreenAwake();
};

} // namespace rb
