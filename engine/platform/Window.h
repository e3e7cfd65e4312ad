#pragma once

#include "engine/platform/WindowSettings.h"

#include <memory>
#include <string>

namespace rb {

// The game window with its OpenGL 3.3 core context, and the bridge from SDL's events to Input:
// the left mouse button is finger 0, touch screens give one finger each (never both paths at
// once), arrow keys, space, escape and the left Command key are keys; Escape also asks to quit. The
// accelerometer, where there is one, is read every frame. One window at a time.
class Window {
public:
    // Null with a message when SDL or the GL context cannot be started, or when a visible window is
    // asked for and there is no display (unless SDL_VIDEODRIVER names an invisible driver itself).
    // A visible window too big for the desktop is scaled down to fit, keeping its aspect.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands pending events to Input; false once the user closed the window or pressed Escape.
    bool PollEvents();
    // Shows the frame just drawn.
    void Present();
    // Drawable size in pixels.
    int Width() const { return width; }
    int Height() const { return height; }

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void UpdateSize();

    std::unique_ptr<Impl> impl;
    int width = 0;
    int height = 0;
};

} // namespace rb
