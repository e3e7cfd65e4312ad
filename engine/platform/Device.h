#pragma once

namespace rb {

// Device-wide requests the game makes. They are only recorded here: the loop that owns the window reads
// them back and honours what the desktop can.
class Device {
  public:
    // Keeps the display from dimming or locking while true.
    static void SetKeepScreenAwake(bool keepAwake);
    static bool IsKeepingScreenAwake();

    // Frames per second the loop should aim for; 0 or less asks for no cap (the display's pace).
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    // Lets go of assets no scene refers to. Nothing is cached beyond scene lifetimes yet, so a no-op.
    static void ReleaseUnusedAssets();
};

} // namespace rb
