#pragma once

#include "engine/input/Touch.h"
#include "engine/math/Vec3.h"

#include <vector>

namespace rb {

// LeftCommand is the desktop modifier that turns the mouse into a second finger or a shake
// (see DesktopGestures).
enum class Key { Left, Right, Up, Down, Space, Escape, LeftCommand, Count };

// Per-frame input snapshot. The window (or a test) feeds raw finger events at any time; BeginFrame
// turns them into this frame's touch list. A finger that goes down and up between two frames shows
// Began in one frame and Ended in the next, so neither phase is lost. A lifted finger's id may be
// reused by the next finger that goes down.
class Input {
public:
    static int TouchCount() { return static_cast<int>(State().touches.size()); }
    static const Touch& GetTouch(int index) { return State().touches[index]; }
    static const std::vector<Touch>& Touches() { return State().touches; }

    // The primary pointer follows the first touch: held while any finger is down.
    static bool IsPointerHeld() { return State().pointerHeld; }
    static bool WasPointerPressedThisFrame() { return State().pointerHeld && !State().pointerHeldBefore; }
    static bool WasPointerReleasedThisFrame() { return !State().pointerHeld && State().pointerHeldBefore; }
    static Vec2 PointerPosition() { return State().pointerPosition; }

    static bool IsKeyHeld(Key key) { return State().keys[static_cast<int>(key)]; }

    // Accelerometer in g; (0, -1, 0) is the device held upright.
    static Vec3 Acceleration() { return State().acceleration; }
    static void SetAcceleration(const Vec3& g) { State().acceleration = g; }

    static int ScreenWidth() { return State().screenWidth; }
    static int ScreenHeight() { return State().screenHeight; }
    static void SetScreenSize(int width, int height);

    // Raw feed, from the window or a test.
    static void FingerDown(int fingerId, Vec2 position);
    static void FingerMove(int fingerId, Vec2 position);
    static void FingerUp(int fingerId, Vec2 position);
    static void FingerCancel(int fingerId);
    static void SetKey(Key key, bool held) { State().keys[static_cast<int>(key)] = held; }
    // While suspended (another full-screen activity, such as an advert, has the screen) fingers
    // reach nothing: those down are cancelled and new ones are dropped.
    static void SetSuspended(bool suspended) { State().suspended = suspended; }

    // Engine loop only.
    static void BeginFrame();
    static void Reset();

private:
    enum class RawKind { Down, Move, Up, Cancel };
    struct RawEvent {
        RawKind kind;
        int fingerId;
        Vec2 position;
    };
    struct Data {
        std::vector<Touch> touches;
        std::vector<RawEvent> queue;
        bool pointerHeld = false;
        bool pointerHeldBefore = false;
        Vec2 pointerPosition;
        bool keys[static_cast<int>(Key::Count)] = {};
        Vec3 acceleration{0, -1, 0};
        int screenWidth = 640;
        int screenHeight = 1136;
        bool suspended = false;
    };
    static Data& State();
    // Applies one raw event; false when it must wait for the next frame.
    static bool Apply(const RawEvent& event);
};

} // namespace rb
